// The page in headless Chromium (scripts/check-web.sh page runs it):
//   node page-check.mjs SITE REPLAYS OUT [REPLAY...]
// SITE is build-web/site, REPLAYS the folder of the golden replays, OUT a folder for the
// screenshots and figures. The site is served from 127.0.0.1 (the replays under replays/), and
// Debian's chromium, driven by playwright-core, checks that
//   1. the page shows the title (screenshot OUT/title.png; the time from the load to it), and its
//      first start made the player's own table;
//   2. play (Space on START; screenshot OUT/play.png) sounds, keeps its frame period at 20 ms
//      over 30 s, and leaving the page pauses it (screenshot OUT/paused.png);
//   3. the settings written in the page (F10: smooth scaling, - : the music a step lower) and the
//      table written by a name entry survive a reload, and the page starts with them (a second
//      - after the reload takes the music another step lower);
//   4. the golden replays named after OUT (default: menus.vrp, the one that plays in under a
//      minute at 50 frames a second) play in the page to "replay verified";
//   5. F11 and the page's button each enter fullscreen and leave it, and a pad (a standard
//      gamepad as the browser reports one, made by the check) is heard: A on START starts play,
//      Start pauses it and Start again lets it go on (screenshot OUT/pad-play.png);
//   6. at a pixel ratio of 2, the page's Settings button opens the settings screen over the
//      held game (screenshots OUT/settings.png, OUT/settings-keys.png); the music lowered and X
//      made a key of Fire there are in the settings file at once, Esc closes it and play goes on;
//   7. on a phone (844 x 390 at a pixel ratio of 3, touch, in both orientations) the touch
//      controls (Move, Fire, Pause, Settings) show with their names and targets of 48 CSS
//      pixels at least, beside the picture in landscape and below it in portrait (screenshots
//      OUT/phone-landscape.png, OUT/phone-portrait.png); a run is played by them alone, two
//      fingers at once (the move pad slid through its directions while fire is held), paused
//      by their Pause and saved by the Save replay of the pause as OUT/touch-run.vrp
//      (check-web.sh has the native simulator verify it); a key sends them aside and a touch
//      brings them back; Settings opens the settings screen over the held game
//      (OUT/phone-settings.png); a bad .vrp dropped on the page is said in the panel, and the
//      saved one dropped on it plays to "replay verified".
//   8. on every screen of screens.mjs (ratios 1, 1.25, 2 and 3; desktop and touch, both
//      orientations) the picture fills the page's limiting side, is centred, and its strip is
//      drawn in the screen's own pixels (screenshots OUT/screen-*.png; figures in OUT/page.txt).
// Figures go to OUT/page.txt; each failure is printed, and the exit status is 1 after any.
import { writeFile, mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { serve, siteFile, launch, waitPicture, timeFrames } from './chromium.mjs';
import { screens, pageOn, placeOfPicture } from './screens.mjs';

const [site, replays, out, ...named] = process.argv.slice(2);
const replayNames = named.length ? named : ['menus.vrp'];
if (!site || !replays || !out) {
  console.error('usage: node page-check.mjs SITE REPLAYS OUT');
  process.exit(2);
}
await mkdir(out, { recursive: true });

// The site's files and the replays, nothing else.
const server = await serve(siteFile(site, replays));
const origin = server.origin;
const browser = await launch(path.join(out, 'profile'), { viewport: { width: 900, height: 700 } });

let failures = 0;
const figures = [];
const fail = (what) => { console.error(`page: FAILED: ${what}`); failures++; };
const say = (what) => console.log(`page: ${what}`);

// Opens the page (with query) and collects its console; resolves once `until` matches a line.
async function open(query = '') {
  const page = browser.pages()[0] || await browser.newPage();
  const lines = [];
  page.removeAllListeners('console');
  page.on('console', (msg) => lines.push(msg.type() === 'error' ? `console error: ${msg.text()}` : msg.text()));
  page.on('pageerror', (err) => lines.push(`pageerror: ${err.message}`));
  const t0 = Date.now();
  await page.goto(`${origin}/${query}`);
  return { page, lines, t0 };
}
async function waitLine(lines, re, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const hit = lines.find((l) => re.test(l));
    if (hit) return hit;
    await new Promise((r) => setTimeout(r, 100));
  }
  return null;
}

// The player's own files in the page's file system (kept in the browser's storage).
const tableFile = '/home/web_user/.local/share/velkaron/score.txt';
const settingsFile = '/home/web_user/.config/velkaron/settings.ini';

try {
  // 1. The title.
  {
    const { page, lines, t0 } = await open();
    if (await waitPicture(page, 60000)) {
      const ms = Date.now() - t0;
      figures.push(`load to title: ${ms} ms`);
      await page.waitForTimeout(500);
      await page.screenshot({ path: path.join(out, 'title.png') });
      say(`title shown ${ms} ms after the load (${path.join(out, 'title.png')})`);
    } else {
      fail(`no title within 60 s; console: ${lines.slice(-5).join(' | ')}`);
    }
    // A normal start says nothing on the console as an error (nor advises installing anything).
    const errors = lines.filter((l) => /console error|pageerror|abort|exception|not kept|could not be|no high-score table|install/i.test(l));
    if (errors.length) fail(`errors on the console: ${errors.join(' | ')}`);
    // The first start made the player's own table from the installed one, in the browser's storage.
    const copy = await page.evaluate((f) => {
      try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; }
    }, tableFile);
    if (copy && copy.split('\n').filter((l) => l.trim()).length === 10) say('the first start made the player\'s own table');
    else fail(`the first start made no table of the player's own at ${tableFile}: ${JSON.stringify(copy)}`);

    // 2. Play and its frame period.
    await timeFrames(page);
    await page.keyboard.down(' ');
    await page.waitForTimeout(150);
    await page.keyboard.up(' ');
    await page.waitForTimeout(3000);
    await page.keyboard.down(' ');  // fire, and the volley goes on
    await page.waitForTimeout(2000);
    await page.screenshot({ path: path.join(out, 'play.png') });
    say(`play shown (${path.join(out, 'play.png')})`);
    // Sound: the music and the effects reach the page's audio output (SDL's last output block,
    // looked at ten times over two seconds of play).
    let loudest = 0;
    for (let k = 0; k < 10; k++) {
      loudest = Math.max(loudest, await page.evaluate(() => {
        const a = Module.SDL2 && Module.SDL2.audio, b = a && a.currentOutputBuffer;
        if (!b || Module.SDL2.audioContext.state !== 'running') return 0;
        let peak = 0;
        for (const v of b.getChannelData(0)) peak = Math.max(peak, Math.abs(v));
        return peak;
      }));
      await page.waitForTimeout(200);
    }
    figures.push(`sound in play: peak ${loudest.toFixed(3)} of full scale`);
    if (loudest > 0.01) say(figures[figures.length - 1]);
    else fail(`no sound in play (peak ${loudest})`);
    await page.evaluate(() => { window.velkaronFrames = []; window.velkaronWork = []; });
    await page.waitForTimeout(30000);
    await page.keyboard.up(' ');
    const t = await page.evaluate(() => window.velkaronFrames);
    const work = await page.evaluate(() => window.velkaronWork);
    if (work.length) {
      const mean = work.reduce((a, b) => a + b, 0) / work.length;
      figures.push(`the game's frame in the page: mean ${(1000 * mean).toFixed(0)} us over ${work.length} frames of play`);
      say(figures[figures.length - 1]);
    }
    const periods = t.slice(1).map((v, i) => v - t[i]).sort((a, b) => a - b);
    if (periods.length < 100) {
      fail(`only ${t.length} frames in 30 s of play`);
    } else {
      const q = (p) => periods[Math.min(periods.length - 1, Math.floor(p * periods.length))];
      const mean = (t[t.length - 1] - t[0]) / periods.length;
      figures.push(`frames in 30 s: ${t.length}; period mean ${mean.toFixed(2)} ms, median ${q(0.5).toFixed(2)} ms, 99th percentile ${q(0.99).toFixed(2)} ms, longest ${periods[periods.length - 1].toFixed(2)} ms`);
      say(figures[figures.length - 1]);
      if (Math.abs(mean - 20) > 1) fail(`mean frame period ${mean.toFixed(2)} ms, not 20 ms`);
    }

    // Leaving the page (the window loses the focus: another tab, another program) pauses play:
    // the picture moves no more.
    const picture = () => page.evaluate(() => document.getElementById('field').toDataURL());
    const moving = (await picture()) !== (await page.waitForTimeout(300).then(picture));
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await page.waitForTimeout(300);
    const held = (await picture()) === (await page.waitForTimeout(500).then(picture));
    await page.screenshot({ path: path.join(out, 'paused.png') });
    if (moving && held) say(`leaving the page paused play (${path.join(out, 'paused.png')})`);
    else fail(`leaving the page: the picture ${moving ? 'still moves' : 'did not move before either'}`);
  }

  // 3. The player's files survive a reload. F10 on the title (smooth scaling) writes the
  // settings at once. The player's table is set to ten entries of 0 points and the page
  // reloaded, so that any game ends in a name entry: Space starts one and fires for 10 s, the
  // ship is let go, and the name entry that follows its loss writes the table, which is read
  // back after a reload.
  {
    const read = (page, file) => page.evaluate((f) => {
      try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return ''; }
    }, file);
    let { page } = await open();
    await waitPicture(page, 60000);
    await page.keyboard.press('F10');
    await page.keyboard.press('-');
    const low = Array.from({ length: 10 }, () => '0' + ',27'.repeat(10) + '\r\n').join('');
    await page.evaluate((args) => new Promise((done) => {
      FS.writeFile(args.file, args.text);
      FS.syncfs(false, done);
    }), { file: tableFile, text: low });
    ({ page } = await open());
    await waitPicture(page, 60000);
    await page.keyboard.down(' ');  // START, and fire
    await page.waitForTimeout(10000);
    await page.keyboard.up(' ');
    const t0 = Date.now();
    let table = low;
    while (table === low && Date.now() - t0 < 90000) {
      await page.waitForTimeout(500);
      table = await read(page, tableFile);
    }
    if (table === low) {
      fail('no name entry within 90 s of the ship let go');
    } else {
      say(`a name entry wrote the table ${((Date.now() - t0) / 1000).toFixed(0)} s after the ship was let go`);
      for (let k = 0; k < 3; k++) {  // three letters
        await page.keyboard.press(' ');
        await page.waitForTimeout(200);
      }
      await page.waitForTimeout(1500);
      table = await read(page, tableFile);
      const again = await open();
      await waitPicture(again.page, 60000);
      const after = await read(again.page, tableFile);
      if (after === table) say(`the table written in the page is there after a reload: ${JSON.stringify(after.split('\n')[0])}`);
      else fail(`after a reload the table is ${JSON.stringify(after)}, not ${JSON.stringify(table)}`);
      const settings = await read(again.page, settingsFile);
      if (/smooth=1/.test(settings) && /music_volume=90/.test(settings)) say('the settings written in the page are there after a reload (smooth=1, music_volume=90)');
      else fail(`after a reload the settings say: ${JSON.stringify(settings)}`);
      // Read at the start, kept at once: one more step down is 80.
      await again.page.keyboard.press('-');
      let stepped = '';
      for (let k = 0; k < 20 && !/music_volume=80/.test(stepped); k++) {
        await again.page.waitForTimeout(100);
        stepped = await read(again.page, settingsFile);
      }
      if (/music_volume=80/.test(stepped)) say('the page started at the kept volume and kept the next step at once (music_volume=80)');
      else fail(`a volume step after the reload left the settings at ${JSON.stringify(stepped)}`);
    }
  }

  // 4. The golden replays in the page.
  for (const name of replayNames) {
    const { lines, t0 } = await open(`?replay=${name}`);
    const hit = await waitLine(lines, /^replay (verified|diverged)|could not|refused/, 180000);
    if (hit && hit.startsWith('replay verified')) say(`${name}: ${hit} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
    else fail(`${name}: ${hit || 'no outcome'}; console: ${lines.slice(-5).join(' | ')}`);
  }

  // 5. Fullscreen and a pad, in a page of their own. The pad is one the browser reports as a
  // standard gamepad (navigator.getGamepads, made before the page loads), named as Chromium
  // names an Xbox 360 pad; window.padPress(b, on) presses or releases its button b (0 is A,
  // 9 Start), with a new time stamp as a browser gives each change. (SDL makes a pad's GUID in
  // the page from its name, and takes an 'h', 'r', 'v' or 'w' as its eleventh letter for a mark
  // of another kind of pad, with another layout: a made-up name must keep clear of that.)
  {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (msg) => lines.push(msg.text()));
    await page.addInitScript(() => {
      const pad = {
        id: 'Xbox 360 Controller (XInput STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
        axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
      };
      navigator.getGamepads = () => [pad];
      window.padPress = (b, on) => {
        pad.buttons[b] = { pressed: on, touched: on, value: on ? 1 : 0 };
        pad.timestamp += 1;
      };
    });
    await page.goto(`${origin}/`);
    if (!(await waitPicture(page, 60000))) fail('fullscreen and pad: no title within 60 s');
    const fullscreen = () => page.evaluate(() => !!document.fullscreenElement);
    const waitFullscreen = async (want) => {
      for (let k = 0; k < 20 && (await fullscreen()) !== want; k++) await page.waitForTimeout(100);
      return (await fullscreen()) === want;
    };
    // A key held as a player holds it: the game hears it in its next frame, and the browser lets
    // the page take the screen while it handles the key's release.
    const holdKey = async (key) => { await page.keyboard.down(key); await page.waitForTimeout(200); await page.keyboard.up(key); };
    await holdKey('F11');
    const f11In = await waitFullscreen(true);
    await holdKey('F11');
    const f11Out = await waitFullscreen(false);
    if (f11In && f11Out) say('F11 entered fullscreen and left it');
    else fail(`F11: ${f11In ? 'entered' : 'did not enter'} fullscreen, ${f11Out ? 'left' : 'did not leave'} it`);
    await page.click('#fullscreen');
    const buttonIn = await waitFullscreen(true);
    await page.click('#fullscreen');
    const buttonOut = await waitFullscreen(false);
    if (buttonIn && buttonOut) say('the page\'s button entered fullscreen and left it');
    else fail(`the page's button: ${buttonIn ? 'entered' : 'did not enter'} fullscreen, ${buttonOut ? 'left' : 'did not leave'} it`);

    // A on START: play, where the strip's life bar is green (on the title it is empty).
    const lifeBar = () => page.evaluate(() => {
      // The strip is in the layer over the client (600 x 510) at the screen's pixels; the bar's
      // first pixels are 5 pixels in from the strip's left and 15 up from its bottom.
      const c = document.getElementById('layer');
      const scale = Math.min(c.width / 600, c.height / 510);
      const [r, g, b] = c.getContext('2d').getImageData(Math.floor(5 * scale), Math.floor(495 * scale), 1, 1).data;
      return g > 100 && r < 80 && b < 80;
    });
    const press = async (b) => {
      await page.evaluate((k) => window.padPress(k, true), b);
      await page.waitForTimeout(200);
      await page.evaluate((k) => window.padPress(k, false), b);
    };
    const picture = () => page.evaluate(() => document.getElementById('field').toDataURL());
    const moves = async () => (await picture()) !== (await page.waitForTimeout(300).then(picture));
    const titleBar = await lifeBar();
    await press(0);
    let playing = false;
    for (let k = 0; k < 30 && !playing; k++) {
      await page.waitForTimeout(200);
      playing = await lifeBar();
    }
    if (!titleBar && playing) {
      await page.screenshot({ path: path.join(out, 'pad-play.png') });
      say(`the pad's A started play (${path.join(out, 'pad-play.png')})`);
      await page.waitForTimeout(1000);
      const before = await moves();
      await press(9);
      await page.waitForTimeout(300);
      const paused = !(await moves());
      await press(9);
      await page.waitForTimeout(300);
      const after = await moves();
      if (before && paused && after) say('the pad\'s Start paused play and let it go on');
      else fail(`the pad's Start: play ${before ? 'moved' : 'did not move'} before, ${paused ? 'held' : 'still moved'} after Start, ${after ? 'moved' : 'did not move'} after Start again`);
    } else {
      fail(`the pad's A did not start play (life bar on the title: ${titleBar}; console: ${lines.slice(-5).join(' | ')})`);
    }
    await page.close();
  }

  // 6. The settings screen, on a display of two pixels to the point.
  {
    const page = await browser.newPage();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 900, height: 700, deviceScaleFactor: 2, mobile: false });
    const lines = [];
    page.on('console', (msg) => lines.push(msg.text()));
    await page.goto(`${origin}/`);
    if (!(await waitPicture(page, 60000))) fail('settings screen: no title within 60 s');
    const picture = () => page.evaluate(() => document.getElementById('field').toDataURL());
    const moves = async () => (await picture()) !== (await page.waitForTimeout(400).then(picture));
    const settings = () => page.evaluate((f) => {
      try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return ''; }
    }, settingsFile);
    const key = async (k) => { await page.keyboard.down(k); await page.waitForTimeout(80); await page.keyboard.up(k); await page.waitForTimeout(80); };
    await key(' ');  // START
    await page.waitForTimeout(2500);
    const playing = await moves();
    // The music's level as the earlier steps left it in the page's store (not written at 100).
    const volumeBefore = Number((/music_volume=(\d+)/.exec(await settings()) || [0, 100])[1]);
    await page.click('#settings');
    await page.waitForTimeout(400);
    await page.screenshot({ path: path.join(out, 'settings.png') });
    const held = !(await moves());
    for (const k of ['ArrowLeft', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown',
      'ArrowDown', 'ArrowDown', 'Enter', 'x']) await key(k);
    await page.waitForTimeout(400);
    await page.screenshot({ path: path.join(out, 'settings-keys.png') });
    const kept = await settings();
    await key('Escape');
    await page.waitForTimeout(400);
    const goesOn = await moves();
    if (playing && held && goesOn) say(`the page's Settings button opened the settings screen over the held game and Esc let play go on (${path.join(out, 'settings.png')})`);
    else fail(`settings screen: play ${playing ? 'moved' : 'did not move'} before, ${held ? 'held' : 'still moved'} with the screen open, ${goesOn ? 'moved' : 'did not move'} after Esc`);
    if (new RegExp(`music_volume=${volumeBefore - 10}\n`).test(kept) && /\nfire = Space, Z, Return, Keypad Enter, X\n/.test(kept)) say('the settings screen\'s changes were in the settings file at once');
    else fail(`settings screen: the settings file says ${JSON.stringify(kept)}`);
    await page.close();
  }

  // 7. A phone, by its touch controls alone.
  {
    const phone = await launch(path.join(out, 'profile-phone'), {
      viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, acceptDownloads: true,
    });
    try {
      const page = phone.pages()[0] || await phone.newPage();
      const lines = [];
      page.on('console', (msg) => lines.push(msg.text()));
      page.on('pageerror', (err) => lines.push(`pageerror: ${err.message}`));
      await page.goto(`${origin}/`);
      if (!(await waitPicture(page, 60000))) throw new Error('phone: no title within 60 s');
      const cdp = await phone.newCDPSession(page);
      // Fingers: touches(points) makes the screen feel exactly these points ({x, y, id}), as
      // CDP compares them with the last ones: new ids go down, missing ones lift.
      let fingers = [];
      const touches = async (points) => {
        const type = !points.length ? 'touchEnd' : points.some((p) => !fingers.find((f) => f.id === p.id)) ? 'touchStart' : 'touchMove';
        await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
        fingers = points;
      };
      const centre = (label) => page.evaluate((name) => {
        const el = document.querySelector(`[aria-label="${name}"]`);
        const r = el && el.getBoundingClientRect();
        return r && r.width ? { x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height } : null;
      }, label);
      const tap = async (label) => {
        const c = await centre(label);
        await touches([{ x: c.x, y: c.y, id: 9 }]);
        await page.waitForTimeout(150);
        await touches([]);
      };
      // The picture: the game's 600 x 510 client where the page placed it.
      const picture = () => page.evaluate(() => {
        const r = velkaronScreen.box;
        return { left: r.left, top: r.top, right: r.left + r.width, bottom: r.top + r.height };
      });
      const shown = () => page.evaluate(() => velkaronControls.shown());
      // The controls: named, large enough, clear of the picture (`where`: beside or below).
      const looked = async (where) => {
        const pic = await picture();
        const wrong = [];
        for (const name of ['Move', 'Fire', 'Pause', 'Settings']) {
          const c = await centre(name);
          if (!c) { wrong.push(`no control named ${name}`); continue; }
          if (c.w < 48 || c.h < 48) wrong.push(`${name} is ${c.w} x ${c.h} CSS pixels`);
          const l = c.x - c.w / 2, r = c.x + c.w / 2, t = c.y - c.h / 2, b = c.y + c.h / 2;
          const clear = where === 'beside' ? r <= pic.left + 1 || l >= pic.right - 1 : t >= pic.bottom - 1;
          if (!clear) wrong.push(`${name} stands over the picture (${where} wanted)`);
        }
        if (await page.evaluate(() => getComputedStyle(document.body).touchAction) !== 'none') wrong.push('the page may still scroll or zoom');
        return wrong;
      };
      // Touch emulation reports a coarse pointer: the controls show before any touch.
      if (!(await shown())) {
        await touches([{ x: 400, y: 200, id: 9 }]);  // a touch anywhere shows them
        await touches([]);
      }
      if (!(await shown())) fail('phone: no touch controls after a touch');
      let wrong = await looked('beside');
      await page.screenshot({ path: path.join(out, 'phone-landscape.png') });
      if (wrong.length) fail(`phone, landscape: ${wrong.join('; ')}`);
      else say(`phone, landscape: Move, Fire, Pause and Settings beside the picture, 48 CSS pixels and more (${path.join(out, 'phone-landscape.png')})`);

      // START by Fire, then play with two fingers: the move pad slid round its directions
      // without lifting while Fire is held.
      await tap('Fire');
      await page.waitForTimeout(2500);
      const move = await centre('Move'), fire = await centre('Fire');
      const r = move.w * 0.4;
      await touches([{ x: fire.x, y: fire.y, id: 1 }]);
      const path8 = [[-1, 0], [-1, -1], [0, -1], [1, -1], [1, 0], [1, 1], [0, 1], [-1, 1], [-1, 0], [0, 0]];
      for (let lap = 0; lap < 2; lap++) {
        for (const [dx, dy] of path8) {
          await touches([{ x: fire.x, y: fire.y, id: 1 }, { x: move.x + dx * r, y: move.y + dy * r, id: 2 }]);
          await page.waitForTimeout(300);
        }
      }
      await touches([{ x: fire.x, y: fire.y, id: 1 }]);  // the move finger lifts, fire still held
      await page.waitForTimeout(500);
      await touches([]);
      await page.screenshot({ path: path.join(out, 'phone-play.png') });
      // Pause by its button; the pause's Save replay downloads the run.
      await tap('Pause');
      await page.waitForTimeout(400);
      await page.screenshot({ path: path.join(out, 'phone-paused.png') });
      const pauseSave = await page.evaluate(() => {
        const b = document.getElementById('pause-save');
        const r = b.getBoundingClientRect();
        return getComputedStyle(b).display !== 'none' ? { x: r.left + r.width / 2, y: r.top + r.height / 2 } : null;
      });
      let saved = null;
      if (!pauseSave) {
        fail('phone: no Save replay during the pause');
      } else {
        const download = page.waitForEvent('download', { timeout: 10000 });
        await touches([{ x: pauseSave.x, y: pauseSave.y, id: 9 }]);
        await page.waitForTimeout(100);
        await touches([]);
        try {
          const d = await download;
          saved = path.join(out, 'touch-run.vrp');
          await d.saveAs(saved);
        } catch (e) {
          fail(`phone: the pause's Save replay downloaded nothing (${e.message})`);
        }
      }
      if (saved) {
        const text = await readFile(saved, 'utf8');
        const heard = ['down space', 'down left', 'down up', 'down right', 'down down', 'up left', 'up right', 'pause']
          .filter((w) => !new RegExp(`^\\d+ ${w}$`, 'm').test(text));
        if (heard.length) fail(`phone: the saved run lacks ${heard.join(', ')}`);
        else say(`phone: a run played by touch alone, two fingers at once, saved as ${saved} (${text.split('\n').length} lines; its moves, fire and pause in it)`);
      }
      await tap('Pause');  // play goes on

      // A key sends the controls aside; the next touch brings them back.
      await page.keyboard.press('ArrowLeft');
      await page.waitForTimeout(300);
      const aside = !(await shown());
      await touches([{ x: 422, y: 195, id: 9 }]);
      await touches([]);
      const back = await shown();
      if (aside && back) say('phone: a key sent the controls aside and a touch brought them back');
      else fail(`phone: the controls ${aside ? 'stepped aside' : 'stayed'} on a key and ${back ? 'came back' : 'did not come back'} on a touch`);

      // Settings opens the settings screen over the held game; Esc closes it and play goes on.
      const shot = () => page.evaluate(() => document.getElementById('field').toDataURL());
      const playing = (await shot()) !== (await page.waitForTimeout(300).then(shot));
      await tap('Settings');
      await page.waitForTimeout(500);
      const held = (await shot()) === (await page.waitForTimeout(500).then(shot));
      const stayed = await shown();  // the screen's pause is not a key
      await page.screenshot({ path: path.join(out, 'phone-settings.png') });
      await page.keyboard.press('Escape');
      await page.waitForTimeout(500);
      const again = (await shot()) !== (await page.waitForTimeout(300).then(shot));
      await touches([{ x: 422, y: 195, id: 9 }]);  // Esc was a key: a touch brings the controls back
      await touches([]);
      if (!stayed) fail('phone: the touch controls stepped aside as the settings screen opened');
      if (playing && held && again) say(`phone: Settings opened the settings screen over the held game, Esc closed it (${path.join(out, 'phone-settings.png')})`);
      else fail(`phone: Settings: play ${playing ? 'moved' : 'did not move'} before, ${held ? 'held' : 'did not hold'} with the screen, ${again ? 'moved' : 'did not move'} after Esc`);

      // Portrait: below the picture.
      await page.setViewportSize({ width: 390, height: 844 });
      await page.waitForTimeout(800);
      wrong = await looked('below');
      // Turned, the picture is laid out anew: the whole width, centred in the room above the controls.
      const turned = await placeOfPicture(page);
      if (Math.max(turned.shareW, turned.shareH) < 0.899 || Math.abs(turned.offX) > 1 || Math.abs(turned.offY) > 1)
        wrong.push(`the picture turned with the phone is ${turned.width.toFixed(1)}x${turned.height.toFixed(1)} at ` +
          `(${turned.left.toFixed(1)}, ${turned.top.toFixed(1)}) in ${turned.W}x${turned.H}`);
      // Taken as the screen shows it (playwright's own screenshot lays the page out anew).
      await writeFile(path.join(out, 'phone-portrait.png'),
        Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
      if (wrong.length) fail(`phone, portrait: ${wrong.join('; ')}`);
      else say(`phone, portrait: the controls below the picture (${path.join(out, 'phone-portrait.png')})`);

      // Dropped replays: a bad one is said in the panel, the saved one plays back.
      const drop = (name, text) => page.evaluate(([n, t]) => {
        const dt = new DataTransfer();
        dt.items.add(new File([t], n));
        window.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, cancelable: true }));
      }, [name, text]);
      lines.length = 0;
      await drop('bad.vrp', 'not a replay at all\n');
      const bad = await waitLine(lines, /velkaron: bad\.vrp: not a VELKARON replay/, 5000);
      if (bad) say(`phone: a bad replay dropped on the page: ${bad}`);
      else fail(`phone: a bad replay dropped on the page said nothing; console: ${lines.slice(-5).join(' | ')}`);
      if (saved) {
        await page.keyboard.press('Enter');  // the panel goes
        lines.length = 0;
        const reloaded = page.waitForEvent('load', { timeout: 30000 });
        await drop('touch-run.vrp', await readFile(saved, 'utf8'));
        await reloaded;
        const hit = await waitLine(lines, /^replay (verified|diverged)|could not|refused/, 120000);
        if (hit && hit.startsWith('replay verified')) say(`phone: the saved run dropped on the page: ${hit}`);
        else fail(`phone: the saved run dropped on the page: ${hit || 'no outcome'}; console: ${lines.slice(-5).join(' | ')}`);
      }
    } catch (e) {
      fail(e.message);
    } finally {
      await phone.close();
    }
  }

  // 8. Every screen: at device pixel ratios 1, 1.25, 2 and 3, as a desktop and as a touch device
  // in both orientations, the picture (the client: play field and strip) fills the limiting side
  // of the page (a whole multiple when that fills at least 90% of it, else all of it), stands in
  // its middle, and its layer is drawn in the screen's own pixels (screenshots OUT/screen-*.png).
  // Sharp scaling again (3. left smooth scaling on in the settings).
  {
    const { page } = await open();
    await waitPicture(page, 60000);
    await page.evaluate((f) => new Promise((done) => {
      try { FS.unlink(f); } catch (e) { /* none */ }
      FS.syncfs(false, done);
    }), settingsFile);
  }
  for (const screen of screens) {
    const { page, cdp } = await pageOn(browser, screen);
    await page.goto(`${origin}/`);
    if (!(await waitPicture(page, 60000))) {
      fail(`${screen.name}: no picture within 60 s`);
      await page.close();
      continue;
    }
    await page.waitForTimeout(500);
    const p = await placeOfPicture(page);
    // Taken as the screen shows it (playwright's own screenshot would lay the page out anew at
    // the browser's window size).
    const shot = path.join(out, `screen-${screen.name}.png`);
    await writeFile(shot, Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    const fills = Math.max(p.shareW, p.shareH);
    figures.push(`${screen.name} (${screen.width}x${screen.height} at ${screen.ratio}${screen.touch ? ', touch' : ''}): ` +
      `the picture ${p.width.toFixed(1)}x${p.height.toFixed(1)}, ${(100 * p.shareW).toFixed(1)}% of the width and ` +
      `${(100 * p.shareH).toFixed(1)}% of the height, its centre ${Math.hypot(p.offX, p.offY).toFixed(2)} px from the page's ` +
      `(${p.offX.toFixed(2)}, ${p.offY.toFixed(2)}); layer ${p.layerPixels.join('x')} pixels for ${p.screenPixels.join('x')} on the screen; ` +
      `field ${p.field.pixels.join('x')} (${p.fieldSmooth})`);
    say(figures[figures.length - 1]);
    if (fills < 0.899) fail(`${screen.name}: the picture fills ${(100 * fills).toFixed(1)}% of the page's limiting side (${shot})`);
    // Sharp: a whole multiple is scaled pixel for pixel from the game's size; in between, the
    // field comes enlarged by a whole multiple at least as large as it shows, stepped down.
    const whole = p.fieldSmooth === 'pixelated' && p.field.pixels[0] === 600 && p.field.pixels[1] === 450 &&
      Number.isInteger(p.screenPixels[0] / 600);
    const crisp = p.fieldSmooth !== 'pixelated' && p.field.pixels[0] % 600 === 0 && p.field.pixels[1] % 450 === 0 &&
      p.field.pixels[0] >= p.screenPixels[0] && p.field.pixels[0] < p.screenPixels[0] + 600;
    if (!whole && !crisp) fail(`${screen.name}: the field is neither a whole multiple nor crisp: ${JSON.stringify(p.field)} for ${p.screenPixels}`);
    if (Math.abs(p.offX) > 1 || Math.abs(p.offY) > 1) fail(`${screen.name}: the picture stands off the page's centre by (${p.offX}, ${p.offY}) (${shot})`);
    if (Math.abs(p.layerPixels[0] - p.screenPixels[0]) > 1 || Math.abs(p.layerPixels[1] - p.screenPixels[1]) > 1)
      fail(`${screen.name}: the strip is drawn in ${p.layerPixels.join('x')} pixels for ${p.screenPixels.join('x')} on the screen`);
    if (Math.abs(p.field.left - p.left) > 0.01 || Math.abs(p.field.top - p.top) > 0.01 || Math.abs(p.field.width - p.width) > 0.01)
      fail(`${screen.name}: the play field is not at the top of the picture: ${JSON.stringify(p.field)}`);
    await page.close();
  }
} finally {
  await writeFile(path.join(out, 'page.txt'), figures.join('\n') + '\n');
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
