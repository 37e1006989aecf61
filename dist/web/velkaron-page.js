// The page around the game (index.html): the canvas it draws in, the player's own files kept in
// the browser's storage, the fullscreen button and the messages. Loaded after velkaron-load.js
// (which fetches the program and its data) and velkaron-controls.js, and before the game
// (velkaron.js), which takes this Module.
'use strict';

// Where the game keeps the player's high-score table and settings ($HOME/.local/share/velkaron,
// $HOME/.config/velkaron): kept in IndexedDB, read back before the game starts and written back
// after every file written there, so a reload or a closed tab loses nothing.
var VELKARON_HOME = '/home/web_user';

// Where a client of w x h pixels lands in a space of W x H screen pixels, by the game's own rule
// (velkaron_fit): {x, y, w, h, enlarge} in screen pixels; null before the game's runtime is up.
function velkaronFit(W, H, w, h, smooth) {
  if (typeof Module === 'undefined' || !Module._velkaron_fit || typeof HEAP32 === 'undefined') return null;
  var p = Module._velkaron_fit(W, H, w, h, smooth ? 1 : 0) >> 2;
  return { x: HEAP32[p], y: HEAP32[p + 1], w: HEAP32[p + 2], h: HEAP32[p + 3], enlarge: HEAP32[p + 4] };
}

// A canvas that shows a picture of w x h at the place `fit` gives it (in screen pixels): pixel
// for pixel scaled by the browser where the scale is a whole multiple (image-rendering:
// pixelated), or smoothly; between whole multiples in sharp scaling the picture is enlarged by
// the next whole multiple first (every pixel a square of pixels) and the browser steps it down
// smoothly, so no pixel blurs into its neighbour. show(imageData) draws a picture of w x h.
function velkaronScaled(canvas, w, h) {
  var ctx = canvas.getContext('2d', { alpha: false }), source = null, sctx = null, enlarge = 1;
  canvas.width = w; canvas.height = h;
  return {
    // Sizes in CSS pixels (screen pixels / the device's ratio); `smooth`: F10's scaling.
    place: function (left, top, width, height, k, smooth) {
      enlarge = k > 1 ? k : 1;
      var bw = w * enlarge, bh = h * enlarge;
      if (canvas.width !== bw || canvas.height !== bh) { canvas.width = bw; canvas.height = bh; }
      if (enlarge > 1 && !source) {
        source = document.createElement('canvas');
        source.width = w; source.height = h;
        sctx = source.getContext('2d', { alpha: false });
      }
      ctx.imageSmoothingEnabled = false;
      canvas.classList.toggle('smooth', smooth || enlarge > 1);
      canvas.style.left = left + 'px'; canvas.style.top = top + 'px';
      canvas.style.width = width + 'px'; canvas.style.height = height + 'px';
    },
    show: function (image) {
      if (enlarge > 1) {
        sctx.putImageData(image, 0, 0);
        ctx.drawImage(source, 0, 0, w * enlarge, h * enlarge);
      } else {
        ctx.putImageData(image, 0, 0);
      }
    },
  };
}

// The game's picture in the page (page_screen.cpp): the client (600 x 510) laid out in the
// page's screen pixels by the game's rule, centred; the play field (600 x 450) handed over each
// frame at the game's size and scaled by the browser; the layer over the client (strip, marks,
// message panel) at the screen's own pixels, handed over where it changed. The client's place
// in CSS pixels is velkaronScreen.box, told by a 'velkaron-place' event on window whenever it
// changes (resizing, rotating, fullscreen, F10).
var velkaronScreen = (function () {
  var field = null, layer = null, lctx = null, smooth = false, box = null;
  var heap = null, fieldImage = null, fieldAt = 0;

  function setup() {
    if (field) return;
    field = velkaronScaled(document.getElementById('field'), 600, 450);
    layer = document.getElementById('layer');
    lctx = layer.getContext('2d');
    layer.addEventListener('pointerdown', function (e) {
      var r = layer.getBoundingClientRect();
      if (!r.width || !r.height) return;
      var x = Math.floor((e.clientX - r.left) * 600 / r.width), y = Math.floor((e.clientY - r.top) * 510 / r.height);
      var lx = Math.floor((e.clientX - r.left) * layer.width / r.width), ly = Math.floor((e.clientY - r.top) * layer.height / r.height);
      if (x >= 0 && y >= 0 && x < 600 && y < 510) Module._velkaron_press(x, y, lx, ly);
      e.preventDefault();
    });
    window.addEventListener('resize', layout);
    document.addEventListener('fullscreenchange', function () {
      if (Module._velkaron_fullscreen_changed) Module._velkaron_fullscreen_changed(document.fullscreenElement ? 1 : 0);
      layout();
    });
  }
  // Over the page's HEAP, made again when the memory grows.
  function view(ptr, w, h) {
    return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h);
  }
  function layout() {
    setup();
    var dpr = window.devicePixelRatio || 1;
    // The touch controls' room below the picture in portrait (--controls-below, velkaron-controls.js)
    // is left to them; they tell a change of it as a resize.
    var below = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--controls-below')) || 0;
    var W = Math.round(document.documentElement.clientWidth * dpr);
    var H = Math.round(Math.max(0, document.documentElement.clientHeight - below) * dpr);
    var v = velkaronFit(W, H, 600, 510, smooth);
    if (!v || !v.w || !v.h) return;
    // The client as the layer draws it: at its own fit in the w x h it is given.
    var s = Math.min(v.w / 600, v.h / 510), fh = Math.round(450 * s);
    field.place(v.x / dpr, v.y / dpr, v.w / dpr, fh / dpr, v.enlarge, smooth);
    if (layer.width !== v.w || layer.height !== v.h) { layer.width = v.w; layer.height = v.h; }
    layer.style.left = v.x / dpr + 'px'; layer.style.top = v.y / dpr + 'px';
    layer.style.width = v.w / dpr + 'px'; layer.style.height = v.h / dpr + 'px';
    Module._velkaron_place(v.w, v.h);
    var next = { left: v.x / dpr, top: v.y / dpr, width: v.w / dpr, height: v.h / dpr };
    if (!box || next.left !== box.left || next.top !== box.top || next.width !== box.width || next.height !== box.height) {
      box = next;
      window.dispatchEvent(new CustomEvent('velkaron-place', { detail: box }));
    }
  }
  return {
    get box() { return box; },
    get smoothOn() { return smooth; },
    layout: layout,
    smooth: function (on) { smooth = !!on; layout(); velkaronInfo.fit(); },
    field: function (ptr, w, h) {
      if (heap !== HEAPU8.buffer || fieldAt !== ptr || !fieldImage || fieldImage.width !== w) {
        heap = HEAPU8.buffer; fieldAt = ptr; fieldImage = view(ptr, w, h);
      }
      field.show(fieldImage);
    },
    layer: function (ptr, x, y, w, h) { lctx.putImageData(view(ptr, w, h), x, y); },
    // Fullscreen is the whole page's (F11 in the game, the page's button).
    fullscreen: function (on) {
      var page = document.documentElement;
      if (on && !document.fullscreenElement && page.requestFullscreen) {
        page.requestFullscreen().catch(function (e) { console.log('velkaron: no fullscreen: ' + e.message); });
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen();
      }
    },
  };
})();

// The info window: a canvas of the page's own over the game, with the window's caption and a
// close button; presses on it go to the game as presses on the desktop's info window do.
var velkaronInfo = (function () {
  var box = null, title, view, scaled = null, image = null, width = 0, height = 0;

  function make() {
    box = document.createElement('div');
    box.id = 'info';
    box.innerHTML = '<div class="caption"><span></span><button type="button" title="Close">×</button></div><canvas></canvas>';
    document.body.appendChild(box);
    title = box.querySelector('span');
    view = box.querySelector('canvas');
    scaled = velkaronScaled(view, width, height);
    box.querySelector('button').addEventListener('click', function () { Module._velkaron_info_close(); });
    view.addEventListener('mousedown', function (e) {
      var r = view.getBoundingClientRect();
      var x = Math.floor((e.clientX - r.left) * width / r.width), y = Math.floor((e.clientY - r.top) * height / r.height);
      if (!r.width || !r.height) return;
      if (x >= 0 && y >= 0 && x < width && y < height) Module._velkaron_info_press(x, y);
      e.preventDefault();
    });
    window.addEventListener('resize', fit);
  }
  // As large as fits the page (less its caption and a margin) by the game window's rule, in the
  // screen's pixels, smooth when the game window is; placed on whole screen pixels.
  function fit() {
    if (!box || !width || box.style.display === 'none') return;
    var dpr = window.devicePixelRatio || 1;
    var caption = box.querySelector('.caption').offsetHeight + 2;
    var W = Math.round((document.documentElement.clientWidth - 16) * dpr);
    var H = Math.round((document.documentElement.clientHeight - 16 - caption) * dpr);
    var v = velkaronFit(W, H, width, height, smoothShown());
    if (!v || !v.w) return;
    scaled.place(0, 0, v.w / dpr, v.h / dpr, v.enlarge, smoothShown());
    view.style.position = 'static';
    var left = Math.round((document.documentElement.clientWidth * dpr - v.w) / 2) / dpr;
    var top = Math.round((document.documentElement.clientHeight * dpr - v.h - caption * dpr) / 2) / dpr;
    box.style.left = left + 'px';
    box.style.top = Math.max(0, top) + 'px';
    if (image) scaled.show(image);
  }
  function smoothShown() { return velkaronScreen.smoothOn; }
  return {
    show: function (caption, pixels, w, h) {
      if (w !== width || h !== height) { width = w; height = h; if (box) scaled = velkaronScaled(view, w, h); }
      if (!box) make();
      title.textContent = caption;
      image = new ImageData(w, h);
      var d = image.data;
      for (var i = 0, j = 0; i < pixels.length; i++, j += 4) {
        var p = pixels[i];
        d[j] = (p >>> 16) & 255; d[j + 1] = (p >>> 8) & 255; d[j + 2] = p & 255; d[j + 3] = 255;
      }
      box.style.display = 'block';
      fit();
    },
    fit: fit,
    hide: function () {
      if (box) box.style.display = 'none';
      document.getElementById('canvas').focus();
    },
  };
})();

// The browser refuses the page its storage (IndexedDB missing, blocked or full): the game says
// so once, in its message panel, and plays on with its files kept for this visit.
var velkaronStorage = { refused: false };
function refuseStorage(why) {
  if (velkaronStorage.refused) return;
  velkaronStorage.refused = true;
  Module.velkaronNote = 'This browser keeps no files for this page (' + String(why && why.message || why) +
    '): your high scores and settings last until the page is closed.';
  if (Module._velkaron_note) Module._velkaron_note();
}

// The player's files in the browser's storage (IndexedDB through Emscripten's IDBFS). Every
// page of the game open in the browser (two tabs, two windows) shares the store, and each holds
// the files as they were when it started: a page keeps in the store only the files it wrote
// itself, each as the game left it, never its older copy of the others. The high-score table's
// write is a round under a lock the pages share (Web Locks): the table as the store holds it now
// is put in the file, the game writes its own over it (keeping the other pages' new entries),
// and the file is kept in the store before another page's round begins. A page shown again
// takes the store's table in the same way before its next name entry.
var velkaronStore = (function () {
  var TABLE = VELKARON_HOME + '/.local/share/velkaron/score.txt';
  var changedPaths = {}, queued = false, chain = Promise.resolve(), failures = 0, loading = false;

  function database() {
    return new Promise(function (ok, no) {
      IDBFS.getDB(VELKARON_HOME, function (err, db) { if (err) no(err); else ok(db); });
    });
  }
  function transaction(db, mode, work) {
    return new Promise(function (ok, no) {
      var tx = db.transaction([IDBFS.DB_STORE_NAME], mode);
      tx.oncomplete = function () { ok(); };
      tx.onerror = function (e) { e.preventDefault(); no(tx.error); };
      tx.onabort = function () { no(tx.error); };
      work(tx.objectStore(IDBFS.DB_STORE_NAME));
    });
  }
  // One file (or folder) into the store as it is now, the folders on its way with it; gone
  // from the store when it is gone.
  function keepOne(store, path) {
    var entry = null;
    IDBFS.loadLocalEntry(path, function (err, e) { if (!err) entry = e; });
    if (!entry) { store.delete(path); return; }
    var parts = path.slice(VELKARON_HOME.length + 1).split('/');
    for (var k = 1; k < parts.length; k++) {
      var folder = VELKARON_HOME + '/' + parts.slice(0, k).join('/');
      IDBFS.loadLocalEntry(folder, function (err, e) { if (!err) store.put(e, folder); });
    }
    store.put(entry, path);
  }
  // The files changed since the last keep, kept; after three failures in a row the player is
  // told on the console.
  function keep() {
    chain = chain.then(function () {
      var paths = Object.keys(changedPaths);
      changedPaths = {};
      if (!paths.length) return;
      return database().then(function (db) {
        return transaction(db, 'readwrite', function (store) { paths.forEach(function (p) { keepOne(store, p); }); });
      }).then(function () {
        failures = 0;
        console.log('velkaron: saved files kept');
      }, function (err) {
        paths.forEach(function (p) { changedPaths[p] = true; });
        if (++failures < 3) setTimeout(keep, 100);
        else refuseStorage(err);
      });
    });
    return chain;
  }
  // The store's copy of `path` into the file, when it differs from the file's own.
  function take(path) {
    return database().then(function (db) {
      var stored = null;
      return transaction(db, 'readonly', function (store) {
        IDBFS.loadRemoteEntry(store, path, function (err, e) { if (!err) stored = e; });
      }).then(function () {
        if (!stored || !FS.isFile(stored.mode)) return;
        try {
          if (FS.stat(path).mtime.getTime() === stored.timestamp.getTime()) return;
        } catch (e) { /* no file of our own yet */ }
        loading = true;
        try {
          IDBFS.storeLocalEntry(path, stored, function (err) { if (err) throw err; });
        } finally {
          loading = false;
        }
      });
    });
  }
  function underLock(work) {
    var done = navigator.locks ? navigator.locks.request('velkaron-store', work) : work();
    return done.catch(function (err) { console.error('velkaron: the saved files could not be kept in the browser: ' + err); });
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState !== 'visible' || !Module._velkaron_table_read) return;
    underLock(function () { return take(TABLE).then(function () { Module._velkaron_table_read(); }); });
  });
  return {
    // A file under the home folder was written, renamed or deleted: kept once the game's frame
    // that wrote it is over (a write is a temporary file written, closed and renamed: all of it
    // is kept, none of it halfway).
    changed: function (path) {
      if (loading || velkaronStorage.refused) return;
      changedPaths[path] = true;
      if (queued) return;
      queued = true;
      setTimeout(function () { queued = false; keep(); }, 0);
    },
    writeTable: function (path) {
      TABLE = path || TABLE;
      // A store that fails as the round reads it is refused; the game writes its table all the same.
      underLock(function () {
        return take(TABLE).catch(refuseStorage).then(function () { Module._velkaron_table_write(); return keep(); });
      });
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

  function inHome(path) { return typeof path === 'string' && path.indexOf(VELKARON_HOME + '/') === 0; }

  // Every file the game closes after writing, renames or deletes under the home folder.
  function watchHome() {
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      var written = stream && inHome(stream.path) && (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
      var path = stream && stream.path;
      var r = close.apply(this, arguments);
      if (written) velkaronStore.changed(path);
      return r;
    };
    FS.rename = function (from, to) {
      var r = rename.apply(this, arguments);
      if (inHome(from)) velkaronStore.changed(from);
      if (inHome(to)) velkaronStore.changed(to);
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(this, arguments);
      if (inHome(path)) velkaronStore.changed(path);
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
        if (!velkaronStorage.refused) refuseStorage('no IndexedDB');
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
    onRuntimeInitialized: function () { velkaronLoad.started(); velkaronScreen.layout(); canvas.focus(); },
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
