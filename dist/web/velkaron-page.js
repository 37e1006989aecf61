// The page around the game (index.html): the canvas it draws in, the player's own files kept in
// the browser's storage, the fullscreen button and the messages. Loaded after velkaron-load.js
// (which fetches the program and its data) and velkaron-controls.js, and before the game
// (velkaron.js), which takes this Module.
'use strict';

// Where the game keeps the player's high-score table and settings ($HOME/.local/share/velkaron,
// $HOME/.config/velkaron): kept in IndexedDB, read back before the game starts and written back
// after every file written there, so a reload or a closed tab loses nothing.
var VELKARON_HOME = '/home/web_user';

// The info window: a canvas of the page's own over the game, with the window's caption and a
// close button; presses on it go to the game as presses on the desktop's info window do.
var velkaronInfo = (function () {
  var box = null, title, view, ctx, width = 0, height = 0;

  function make() {
    box = document.createElement('div');
    box.id = 'info';
    box.innerHTML = '<div class="caption"><span></span><button type="button" title="Close">×</button></div><canvas></canvas>';
    document.body.appendChild(box);
    title = box.querySelector('span');
    view = box.querySelector('canvas');
    ctx = view.getContext('2d');
    box.querySelector('button').addEventListener('click', function () { Module._velkaron_info_close(); });
    view.addEventListener('mousedown', function (e) {
      var r = view.getBoundingClientRect();
      var x = Math.floor((e.clientX - r.left) * width / r.width), y = Math.floor((e.clientY - r.top) * height / r.height);
      if (x >= 0 && y >= 0 && x < width && y < height) Module._velkaron_info_press(x, y);
      e.preventDefault();
    });
    window.addEventListener('resize', fit);
  }
  // As large as fits the page: whole multiples, as the game window's picture.
  function fit() {
    if (!box || !width) return;
    var k = Math.max(1, Math.floor(Math.min((window.innerWidth - 16) / width, (window.innerHeight - 48) / height)));
    view.style.width = width * k + 'px';
    view.style.height = height * k + 'px';
  }
  return {
    show: function (caption, pixels, w, h) {
      if (!box) make();
      if (w !== width || h !== height) { view.width = width = w; view.height = height = h; }
      title.textContent = caption;
      var img = ctx.createImageData(w, h), d = img.data;
      for (var i = 0, j = 0; i < pixels.length; i++, j += 4) {
        var p = pixels[i];
        d[j] = (p >>> 16) & 255; d[j + 1] = (p >>> 8) & 255; d[j + 2] = p & 255; d[j + 3] = 255;
      }
      ctx.putImageData(img, 0, 0);
      box.style.display = 'block';
      fit();
    },
    hide: function () {
      if (box) box.style.display = 'none';
      document.getElementById('canvas').focus();
    },
  };
})();

var Module = (function () {
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  function show(text, failed) {
    status.textContent = text;
    status.className = failed ? 'failed' : '';
    status.style.display = text ? 'block' : 'none';
  }

  // The write-back to IndexedDB: once the game's frame that wrote is over (a write is a
  // temporary file written, closed and renamed: all of it is copied, none of it halfway), one at
  // a time, and again after one that a write came during. A write-back that found a file gone
  // meanwhile (the temporary file of a write that came during it) is tried again; after three
  // failures in a row the player is told on the console.
  var syncing = false, again = false, queued = false, failures = 0;
  var storageRefused = false;  // the browser keeps no files for the page: said once, not tried again
  function saveHome() {
    if (storageRefused) return;
    if (syncing) { again = true; return; }
    if (queued) return;
    queued = true;
    setTimeout(function () {
      queued = false;
      syncing = true;
      FS.syncfs(false, function (err) {
        syncing = false;
        if (err) {
          failures++;
          if (failures < 3) again = true;
          else refuseStorage(err);
        } else {
          failures = 0;
          console.log('velkaron: saved files kept');
        }
        if (again) { again = false; saveHome(); }
      });
    }, 0);
  }

  // The browser refuses the page its storage (IndexedDB missing, blocked or full): the game says
  // so once, in its message panel, and plays on with its files kept for this visit.
  function refuseStorage(why) {
    if (storageRefused) return;
    storageRefused = true;
    Module.velkaronNote = 'This browser keeps no files for this page (' + String(why && why.message || why) +
      '): your high scores and settings last until the page is closed.';
    if (Module._velkaron_note) Module._velkaron_note();
  }

  function inHome(path) { return typeof path === 'string' && path.indexOf(VELKARON_HOME + '/') === 0; }

  // Every file the game closes after writing, renames or deletes under the home folder.
  function watchHome() {
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      var written = stream && inHome(stream.path) && (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
      var r = close.apply(this, arguments);
      if (written) saveHome();
      return r;
    };
    FS.rename = function (from, to) {
      var r = rename.apply(this, arguments);
      if (inHome(from) || inHome(to)) saveHome();
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(this, arguments);
      if (inHome(path)) saveHome();
      return r;
    };
  }

  // The settings screen, as Esc opens it (in fullscreen the browser takes the first Esc to
  // leave fullscreen; the next one opens the screen).
  function openSettings() {
    if (Module._velkaron_settings) Module._velkaron_settings();
    canvas.focus();
  }
  document.getElementById('settings').addEventListener('click', openSettings);
  // The touch controls' own Settings button, where the page has them (velkaron-controls.js).
  if (typeof velkaronControls !== 'undefined' && velkaronControls.offerSettings) velkaronControls.offerSettings(openSettings);

  // How to play and the licences, in a dialog over the game; the game has the keys again after it.
  var help = document.getElementById('help');
  document.getElementById('howto').addEventListener('click', function () { help.showModal(); });
  help.addEventListener('close', function () { canvas.focus(); });

  document.getElementById('fullscreen').addEventListener('click', function () {
    var page = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (page.requestFullscreen) page.requestFullscreen();
    canvas.focus();
  });

  // ?replay=NAME.vrp plays the recording replays/NAME.vrp of the site back (the checks serve the
  // golden replays there); only a plain file name is taken. A replay dropped on the page
  // (velkaron-controls.js) is played back at the start after the drop.
  var replay = new URLSearchParams(window.location.search).get('replay');
  if (replay !== null && !/^[A-Za-z0-9_.-]+\.vrp$/.test(replay)) replay = null;
  var dropped = velkaronControls.takeDropped();
  if (dropped) replay = null;

  return {
    canvas: canvas,
    arguments: dropped ? ['--replay', '/dropped/' + dropped.name] : replay ? ['--replay', '/tmp/' + replay] : [],
    preRun: [function () {
      if (dropped) velkaronControls.writeDropped(dropped.name, dropped.bytes);
      if (replay) {
        Module.addRunDependency('velkaron-replay');
        fetch('replays/' + replay).then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        }).then(function (bytes) {
          FS.writeFile('/tmp/' + replay, new Uint8Array(bytes));
        }).catch(function (e) {
          console.error('velkaron: the replay ' + replay + ' could not be fetched: ' + e.message);
        }).finally(function () { Module.removeRunDependency('velkaron-replay'); });
      }
      velkaronLoad.installFirst();
      ENV.VELKARON_FONT = VELKARON_SITE.font;  // in the first pack (scripts/pack-web.py)
      FS.mkdirTree(VELKARON_HOME);
      watchHome();
      var idb;
      try {
        idb = window.indexedDB;
      } catch (e) {
        refuseStorage(e);  // blocked: reading the property throws
      }
      if (!idb) {
        if (!storageRefused) refuseStorage('no IndexedDB');
        return;
      }
      FS.mount(IDBFS, {}, VELKARON_HOME);
      Module.addRunDependency('velkaron-home');
      try {
        FS.syncfs(true, function (err) {
          if (err) refuseStorage(err);
          Module.removeRunDependency('velkaron-home');
        });
      } catch (e) {
        refuseStorage(e);
        Module.removeRunDependency('velkaron-home');
      }
    }],
    print: function (text) { console.log(text); },
    // The program's standard error: its warnings (a real failure ends it through onAbort or quit).
    printErr: function (text) { console.warn(text); },
    setStatus: function () {},  // the loading is shown by velkaron-load.js
    monitorRunDependencies: function () {},
    instantiateWasm: function (imports, receive) { return velkaronLoad.instantiate(imports, receive); },
    onRuntimeInitialized: function () { velkaronLoad.started(); canvas.focus(); },
    // A frame of the game waits for a file still on its way ('' once it waits no more).
    velkaronWaiting: function (path) { velkaronLoad.waiting(path); },
    onAbort: function (what) { velkaronControls.ended(); show('VELKARON stopped: ' + what, true); },
    // The program's end: said on the page, then the runtime stops as it would without us.
    quit: function (status, toThrow) {
      velkaronControls.ended();
      show(status === 0 ? 'VELKARON has ended. Reload the page to play again.' : 'VELKARON has ended (' + status + ').', status !== 0);
      throw toThrow;
    },
  };
})();

velkaronLoad.startProgram();
