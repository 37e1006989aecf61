// The page's own controls around the game (index.html), loaded before velkaron-page.js:
// - the touch controls: a Move pad (eight directions; a finger slides from one to the next
//   without lifting), a Fire button (held, it holds Space), Pause, and Settings (the game
//   window's settings screen). Several fingers at once. They feed the game window's held keys
//   through _velkaron_touch_key, beside the keyboard and the pads, so the game hears only its
//   five keys and a replay holds them as any key. They show on the first touch (or at once
//   where the browser reports a coarse pointer), step aside when a key or a pad is used (the
//   game window calls keyUsed) and come back with the next touch. They stand beside the picture
//   in landscape and below it in portrait; where the page leaves no room, over it, translucent.
//   The room below the picture is --controls-below on the page's root: the picture leaves it.
// - replays: Save replay (in the bar, and over the picture during the pause) downloads the run
//   so far, or the last whole run once the program has ended, as a .vrp file; a .vrp dropped on
//   the page is checked by the game (a bad one is said in the panel) and played back after a
//   reload, as ?replay= plays one.
'use strict';

var velkaronControls = (function () {
  var KEY = { space: 32, left: 37, up: 38, right: 39, down: 40 };
  var MOVE = 0, FIRE = 1;  // the controls, as the game window counts them
  var DROPPED = 'velkaron-dropped-replay', DROPPED_NAME = 'velkaron-dropped-name', LAST = 'velkaron-last-run';
  var DROP_DIR = '/dropped';  // where the game finds a dropped replay, alone, under its own name
  var root = document.documentElement;
  var box, move, knob, fire, pause, settings, pauseSave, note, bar;
  var openSettings = null;  // the page's way to the settings screen (offerSettings)
  var shown = false;
  var moveHeld = [], movePointer = null, firePointers = [];
  var ended = false, latest = null, lastRun = null, noteTimer = 0;

  function alive() {
    return !ended && typeof Module !== 'undefined' && Module.calledRun && typeof Module._velkaron_touch_key === 'function';
  }
  function call(name) {
    if (!alive()) return 0;
    try { return Module[name].apply(null, Array.prototype.slice.call(arguments, 1)); } catch (e) { return 0; }
  }
  function say(text) {
    note.textContent = text;
    note.style.display = 'block';
    clearTimeout(noteTimer);
    noteTimer = setTimeout(function () { note.style.display = 'none'; }, 3000);
  }
  function coarse() { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches; }

  // --- the Move pad: the keys of the direction the finger points to from its centre. Keys let go
  // before keys taken: the game keeps one way per axis, and a finger slid from Left to Right
  // must end on Right (a release of Left after the press of Right would stop the ship).
  function holdMove(keys) {
    moveHeld.forEach(function (k) { if (keys.indexOf(k) < 0) call('_velkaron_touch_key', MOVE, k, 0); });
    keys.forEach(function (k) { if (moveHeld.indexOf(k) < 0) call('_velkaron_touch_key', MOVE, k, 1); });
    moveHeld = keys;
  }
  var SECTORS = [[KEY.right], [KEY.right, KEY.down], [KEY.down], [KEY.left, KEY.down],
    [KEY.left], [KEY.left, KEY.up], [KEY.up], [KEY.right, KEY.up]];
  function steer(e) {
    var r = move.getBoundingClientRect(), radius = r.width / 2;
    var dx = e.clientX - (r.left + radius), dy = e.clientY - (r.top + radius), d = Math.sqrt(dx * dx + dy * dy);
    if (d < radius * 0.2) {  // the centre: no direction
      holdMove([]);
      knob.style.transform = '';
      return;
    }
    var sector = (Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) + 8) % 8;
    holdMove(SECTORS[sector]);
    var k = Math.min(d, radius * 0.55) / d;
    knob.style.transform = 'translate(' + (dx * k).toFixed(1) + 'px,' + (dy * k).toFixed(1) + 'px)';
  }
  function moveDown(e) {
    e.preventDefault();
    if (movePointer !== null) return;
    movePointer = e.pointerId;
    try { move.setPointerCapture(e.pointerId); } catch (x) {}
    steer(e);
  }
  function moveUp(e) {
    if (e.pointerId !== movePointer) return;
    movePointer = null;
    holdMove([]);
    knob.style.transform = '';
  }

  // --- Fire: Space while any finger is on it.
  function holdFire(pointers) {
    var was = firePointers.length > 0, now = pointers.length > 0;
    firePointers = pointers;
    fire.classList.toggle('held', now);
    if (was !== now) call('_velkaron_touch_key', FIRE, KEY.space, now ? 1 : 0);
  }
  function fireDown(e) {
    e.preventDefault();
    try { fire.setPointerCapture(e.pointerId); } catch (x) {}
    if (firePointers.indexOf(e.pointerId) < 0) holdFire(firePointers.concat([e.pointerId]));
  }
  function fireUp(e) {
    if (firePointers.indexOf(e.pointerId) >= 0) holdFire(firePointers.filter(function (p) { return p !== e.pointerId; }));
  }

  function letGo() {
    movePointer = null;
    holdMove([]);
    holdFire([]);
    if (knob) knob.style.transform = '';
  }

  // --- where they stand: beside the picture in landscape, below it in portrait, over it
  // (translucent) where the page leaves no room. The picture keeps the game's 600 x 510 shape.
  function clamp(v, lo, hi) { return Math.max(lo, Math.min(hi, v)); }
  function place(el, left, top, size) {
    el.style.left = Math.round(left) + 'px';
    el.style.top = Math.round(top) + 'px';
    el.style.width = el.style.height = Math.round(size) + 'px';
  }
  function layout() {
    var below = 0;
    if (shown) {
      // The page's own size (the layout viewport), not the visual one a zoom may have changed.
      var W = document.documentElement.clientWidth, H = document.documentElement.clientHeight, aspect = 600 / 510, gap = 12;
      var P = Math.round(clamp(Math.min(W, H) * 0.4, 120, 200));  // the Move pad
      var F = Math.round(clamp(P * 0.6, 72, 120));                  // Fire
      var S = 52;                                                   // Pause, Settings
      var kind;
      if (W >= H) {
        var margin = (W - Math.min(W, H * aspect)) / 2;
        kind = margin >= P + 2 * gap ? 'beside' : 'over';
        var side = kind === 'beside' ? margin : P + 2 * gap;
        var mid = clamp(H * 0.6, P / 2 + gap, H - P / 2 - gap);
        place(move, (side - P) / 2, mid - P / 2, P);
        place(fire, W - (side + F) / 2, mid - F / 2, F);
        place(pause, W - (side + S) / 2, Math.max(64, mid - F / 2 - S - 2 * gap), S);
        place(settings, (side - S) / 2, Math.max(64, mid - P / 2 - S - 2 * gap), S);
      } else {
        var room = H - Math.min(H, W / aspect), need = P + 2 * gap;
        kind = room >= need ? 'below' : 'over';
        below = kind === 'below' ? Math.floor(room) : 0;
        var row = kind === 'below' ? H - below / 2 : H - need / 2;
        place(move, gap * 2, row - P / 2, P);
        place(fire, W - gap * 2 - F, row - F / 2, F);
        place(pause, W - gap * 2 - F / 2 - S / 2, row - F / 2 - S - gap, S);
        place(settings, gap * 2 + P / 2 - S / 2, row - P / 2 - S - gap, S);
      }
      box.className = kind;
      // The page's bar stands in the controls' room below the picture rather than over it.
      if (bar) bar.style.top = kind === 'below' ? (H - below + 8) + 'px' : '';
    } else if (bar) {
      bar.style.top = '';
    }
    var was = root.style.getPropertyValue('--controls-below');
    root.style.setProperty('--controls-below', below + 'px');
    // The picture is laid out again when the room has changed.
    if (was !== below + 'px') window.dispatchEvent(new Event('resize'));
  }
  function show(on) {
    if (on === shown) return;
    shown = on;
    root.classList.toggle('touching', on);
    if (!on) letGo();
    box.style.display = on ? 'block' : 'none';
    layout();
  }

  // The browser lets sound start only after a tap has ended (a key or a click before it does).
  function startSound() {
    var sdl = typeof Module !== 'undefined' && Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }

  // --- replays
  function download(text) {
    var a = document.createElement('a');
    var stamp = new Date().toISOString().replace(/\..*$/, '').replace(/[-:]/g, '').replace('T', '-');
    a.href = URL.createObjectURL(new Blob([text], { type: 'application/octet-stream' }));
    a.download = 'velkaron-' + stamp + '.vrp';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
  }
  // The run so far while one is recorded, else the last whole run (also one before a replay
  // dropped on the page).
  function runText() {
    latest = null;
    if (call('_velkaron_replay_save') === 1 && latest) return latest;
    return lastRun;
  }
  function saveReplay() {
    var text = runText();
    if (text) download(text);
    else say('No run recorded yet.');
  }
  function bytesToText(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return s;
  }
  function textToBytes(s) {
    var b = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) b[i] = s.charCodeAt(i) & 255;
    return b;
  }
  // The dropped file's name as the game is to say it: letters, digits, '_', '.' and '-' only.
  function safeName(name) {
    name = String(name || '').replace(/[^A-Za-z0-9_.-]/g, '_').slice(-100);
    return /[A-Za-z0-9]/.test(name) ? name : 'dropped.vrp';
  }
  // Writes the dropped replay where the game looks for it; its path.
  function writeDropped(name, bytes) {
    try { FS.mkdirTree(DROP_DIR); } catch (e) {}
    FS.readdir(DROP_DIR).forEach(function (f) { if (f !== '.' && f !== '..') FS.unlink(DROP_DIR + '/' + f); });
    FS.writeFile(DROP_DIR + '/' + name, bytes);
    return DROP_DIR + '/' + name;
  }
  // A dropped replay: checked by the game while it runs (a bad one is said in its panel and
  // play goes on); a good one is kept for the page's next start, which plays it back, and the
  // run so far with it, for a Save replay after the playback.
  function playDropped(name, bytes) {
    name = safeName(name);
    if (alive()) {
      try { writeDropped(name, bytes); } catch (e) { say('The replay could not be read.'); return; }
      if (call('_velkaron_replay_check') !== 1) return;
    }
    try {
      var run = runText();
      if (run) sessionStorage.setItem(LAST, run);
      sessionStorage.setItem(DROPPED, bytesToText(bytes));
      sessionStorage.setItem(DROPPED_NAME, name);
    } catch (e) {
      say('The replay is too large for this browser\'s storage.');
      return;
    }
    // The player's files are kept in the browser's storage before the page starts again.
    if (alive() && typeof FS !== 'undefined' && FS.syncfs) FS.syncfs(false, function () { location.reload(); });
    else location.reload();
  }
  function hasFiles(e) {
    return e.dataTransfer && Array.prototype.indexOf.call(e.dataTransfer.types || [], 'Files') >= 0;
  }

  function make() {
    box = document.createElement('div');
    box.id = 'touch';
    box.innerHTML =
      '<div id="touch-move" role="button" aria-label="Move"><div class="knob"></div></div>' +
      '<button type="button" id="touch-fire" aria-label="Fire">FIRE</button>' +
      '<button type="button" id="touch-pause" aria-label="Pause">II</button>' +
      '<button type="button" id="touch-settings" aria-label="Settings" hidden>⚙</button>';
    document.body.appendChild(box);
    move = document.getElementById('touch-move');
    knob = move.querySelector('.knob');
    fire = document.getElementById('touch-fire');
    pause = document.getElementById('touch-pause');
    settings = document.getElementById('touch-settings');
    move.addEventListener('pointerdown', moveDown);
    move.addEventListener('pointermove', function (e) { if (e.pointerId === movePointer) steer(e); });
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (t) { move.addEventListener(t, moveUp); });
    fire.addEventListener('pointerdown', fireDown);
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (t) { fire.addEventListener(t, fireUp); });
    pause.addEventListener('pointerdown', function (e) { e.preventDefault(); });
    pause.addEventListener('click', function () { call('_velkaron_touch_pause'); });
    settings.addEventListener('pointerdown', function (e) { e.preventDefault(); });
    settings.addEventListener('click', function () { if (openSettings && alive()) openSettings(); });

    pauseSave = document.createElement('button');
    pauseSave.type = 'button';
    pauseSave.id = 'pause-save';
    pauseSave.textContent = 'Save replay';
    document.body.appendChild(pauseSave);
    pauseSave.addEventListener('click', saveReplay);
    var barSave = document.createElement('button');
    barSave.type = 'button';
    barSave.id = 'save-replay';
    barSave.title = 'Save the replay of this run as a .vrp file';
    barSave.textContent = 'Save replay';
    barSave.addEventListener('click', saveReplay);
    bar = document.getElementById('bar');
    if (bar) bar.insertBefore(barSave, bar.firstChild);
    note = document.createElement('div');
    note.id = 'note';
    note.setAttribute('role', 'status');
    document.body.appendChild(note);

    // A button pressed is not left with the keyboard's focus (Space would press it again).
    [pause, settings, pauseSave, barSave].forEach(function (b) {
      b.addEventListener('click', function () { var c = document.getElementById('canvas'); if (c) c.focus(); });
    });

    // Touches: the controls come back with any of them; no long-press menu anywhere.
    window.addEventListener('pointerdown', function (e) { if (e.pointerType === 'touch') show(true); }, true);
    window.addEventListener('touchstart', function () { show(true); }, { capture: true, passive: true });
    window.addEventListener('pointerup', function (e) { if (e.pointerType !== 'mouse') startSound(); }, true);
    window.addEventListener('touchend', startSound, true);
    document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // A finger cannot stay on a page that is hidden or left.
    window.addEventListener('blur', letGo);
    document.addEventListener('visibilitychange', function () { if (document.hidden) letGo(); });
    window.addEventListener('resize', function () { if (shown) layout(); });
    window.addEventListener('orientationchange', layout);
    // On a phone, fullscreen also asks for landscape where the browser allows it.
    document.addEventListener('fullscreenchange', function () {
      if (document.fullscreenElement && (shown || coarse()) && screen.orientation && screen.orientation.lock)
        screen.orientation.lock('landscape').catch(function () {});
    });
    window.addEventListener('dragover', function (e) {
      if (!hasFiles(e)) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
    });
    window.addEventListener('drop', function (e) {
      if (!hasFiles(e)) return;
      e.preventDefault();
      var f = e.dataTransfer.files[0];
      if (f) f.arrayBuffer().then(function (b) { playDropped(f.name, new Uint8Array(b)); });
    });
    try { lastRun = sessionStorage.getItem(LAST); sessionStorage.removeItem(LAST); } catch (e) {}
    show(coarse());
  }
  if (document.body) make();
  else document.addEventListener('DOMContentLoaded', make);

  return {
    // The game window heard a key or a pad.
    keyUsed: function () { show(false); },
    // The game's recording: the run so far (whole: the program has ended, and this is all of it).
    replay: function (text, whole) {
      latest = text;
      if (whole) { lastRun = text; ended = true; }
    },
    // Play paused or went on: Save replay shows over the picture during the pause.
    paused: function (on) { pauseSave.style.display = on ? 'block' : 'none'; },
    // The replay dropped before this start (once): {name, bytes}, or null.
    takeDropped: function () {
      try {
        var s = sessionStorage.getItem(DROPPED), name = sessionStorage.getItem(DROPPED_NAME);
        sessionStorage.removeItem(DROPPED);
        sessionStorage.removeItem(DROPPED_NAME);
        return s === null ? null : { name: safeName(name), bytes: textToBytes(s) };
      } catch (e) { return null; }
    },
    // Puts a dropped replay where the game finds it (before the game starts); its path.
    writeDropped: writeDropped,
    // The program has ended: nothing more is sent to it.
    ended: function () { ended = true; letGo(); },
    shown: function () { return shown; },
    // The page's way to the game window's settings screen: the Settings button shows and takes it.
    offerSettings: function (open) {
      openSettings = open;
      settings.hidden = false;
    },
  };
})();
