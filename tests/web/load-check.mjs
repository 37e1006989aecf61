// The page's load as a player on a line meets it (scripts/check-web.sh load runs it):
//   node load-check.mjs SITE REPLAYS OUT
// SITE is build-web/site, served from 127.0.0.1 by a plain server of this script's own that
// compresses nothing (as Python's and many static hosts do); REPLAYS the folder of the golden
// replays. Debian's chromium, driven by playwright-core, with the network held to 20 Mbit/s and
// 40 ms each way (80 ms from a request to its answer) by Chromium's own emulation:
//   1. a first visit: the bytes before the title and the time to it (at most 4 MB, 3 s), START
//      pressed the moment the title shows (the game waits for its first stage if it must, then
//      plays: screenshot OUT/start-at-once.png), and the bytes in all once every pack is in (at
//      most 12 MB);
//   2. the same from a fresh browser, the menus replay played from the first moment (its START
//      comes before the stages' packs can all be in): "replay verified", every frame as recorded;
//   3. offline after one visit: the server stopped and the browser's HTTP cache emptied, a reload
//      shows the title from the service worker's files (screenshot OUT/offline.png);
//   4. installable: Chromium reports no installability error; the manifest's icons are there at
//      192 and 512 pixels; the page opened as the installed app opens it (its start address, in
//      a window of a landscape phone's shape) shows the title (screenshot OUT/app.png);
//   5. a browser that refuses storage (no IndexedDB): the page says so once, in the game's
//      message panel, nothing is thrown, and after the panel the game plays (OUT/no-storage.png).
// Figures go to OUT/load.txt; each failure is printed, and the exit status is 1 after any.
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { serve, siteFile, launch, waitPicture } from './chromium.mjs';

const [site, replays, out] = process.argv.slice(2);
if (!site || !replays || !out) {
  console.error('usage: node load-check.mjs SITE REPLAYS OUT');
  process.exit(2);
}
await mkdir(out, { recursive: true });

const LINE = { offline: false, latency: 80, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 };
const MB = 1048576;
const limits = { beforeTitle: 4 * MB, inAll: 12 * MB, titleMs: 3000 };

// The site's files and the replays, from a plain static server (chromium.mjs): no compression.
const fileFor = siteFile(site, replays);
let server = await serve(fileFor);
const origin = server.origin;

let failures = 0;
const figures = [];
const fail = (what) => { console.error(`load: FAILED: ${what}`); failures++; };
const say = (what) => console.log(`load: ${what}`);
const mb = (n) => (n / MB).toFixed(2);

// A page of a fresh browser on the held line, its bytes counted as they arrive.
async function onTheLine(name, options = {}) {
  const browser = await launch(path.join(out, `profile-${name}`), { viewport: { width: 900, height: 700 }, ...options });
  const page = browser.pages()[0] || await browser.newPage();
  const cdp = await browser.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', LINE);
  // Bytes over the network: of every request to the server (not the page's own blob: and data:
  // addresses), what has come so far, and once it is done, all it took (headers included).
  const requests = new Map();
  cdp.on('Network.responseReceived', (e) => {
    if (/^https?:/.test(e.response.url)) requests.set(e.requestId, { url: e.response.url, so: 0, all: null });
  });
  cdp.on('Network.dataReceived', (e) => { const r = requests.get(e.requestId); if (r) r.so += e.encodedDataLength; });
  cdp.on('Network.loadingFinished', (e) => { const r = requests.get(e.requestId); if (r) r.all = e.encodedDataLength; });
  const net = {
    get bytes() { let n = 0; for (const r of requests.values()) n += r.all === null ? r.so : r.all; return n; },
    get requests() { return requests.size; },
  };
  const lines = [];
  page.on('console', (msg) => lines.push(msg.text()));
  page.on('pageerror', (err) => lines.push(`pageerror: ${err.message}`));
  return { browser, page, cdp, net, lines };
}
const errorsIn = (lines) => lines.filter((l) => /pageerror|abort|exception|Uncaught/i.test(l));

try {
  // 1. A first visit, START the moment the title shows.
  {
    const { browser, page, net, lines } = await onTheLine('first');
    const t0 = Date.now();
    await page.goto(`${origin}/`);
    if (!(await waitPicture(page, 60000, 20))) {
      fail(`no title within 60 s; console: ${lines.slice(-5).join(' | ')}`);
    } else {
      const ms = Date.now() - t0, before = net.bytes;
      await page.keyboard.down('Space');
      await page.waitForTimeout(100);
      await page.keyboard.up('Space');
      figures.push(`bytes before the title: ${before} (${mb(before)} MB)`, `load to title at 20 Mbit/s, 40 ms each way: ${ms} ms`);
      say(`title after ${ms} ms and ${mb(before)} MB`);
      if (before > limits.beforeTitle) fail(`${mb(before)} MB before the title (at most ${mb(limits.beforeTitle)})`);
      if (ms > limits.titleMs) fail(`the title came after ${ms} ms (at most ${limits.titleMs})`);
      const waited = await page.evaluate(() => document.getElementById('status').textContent);
      const allIn = await page.waitForFunction(() => window.velkaronLoad && velkaronLoad.allIn(), null, { timeout: 120000 })
        .then(() => true, () => false);
      if (!allIn) fail('the stages\' packs did not all arrive within 120 s');
      await page.waitForTimeout(3000);  // the first stage under way
      await page.screenshot({ path: path.join(out, 'start-at-once.png') });
      const shown = await page.evaluate(() => getComputedStyle(document.getElementById('status')).display);
      if (shown !== 'none') fail('the loading message still shows once every pack is in');
      const inAll = net.bytes;
      figures.push(`bytes in all: ${inAll} (${mb(inAll)} MB)`, `requests: ${net.requests}`);
      say(`every pack in: ${mb(inAll)} MB in all; START at once, the page said: "${waited}" (${path.join(out, 'start-at-once.png')})`);
      if (inAll > limits.inAll) fail(`${mb(inAll)} MB in all (at most ${mb(limits.inAll)})`);
      const errors = errorsIn(lines);
      if (errors.length) fail(`errors on the console: ${errors.join(' | ')}`);
      // The stage runs: its picture changes from one moment to the next.
      const a = await page.screenshot();
      await page.waitForTimeout(500);
      const b = await page.screenshot();
      if (a.equals(b)) fail('START at once: the game does not move 3 s after every pack is in');
    }

    // 3. Offline after this one visit.
    // (the service worker is ready once it kept every file of the site: one that did not come
    // leaves it waiting)
    const ready = await page.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => true),
      new Promise((ok) => setTimeout(() => ok(false), 30000))]));
    if (!ready) fail('offline: the service worker did not keep the site within 30 s');
    await page.waitForFunction(() => navigator.serviceWorker.controller || null, null, { timeout: 5000 }).catch(() => {});
    const cdp = await browser.newCDPSession(page);
    await cdp.send('Network.clearBrowserCache');
    const installErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
    await server.close();
    const t0b = Date.now();
    await page.reload().catch((e) => fail(`the reload without the network failed: ${e.message}`));
    if (ready && await waitPicture(page, 30000, 20)) {
      const ms = Date.now() - t0b;
      await page.waitForTimeout(300);
      await page.screenshot({ path: path.join(out, 'offline.png') });
      figures.push(`offline reload to title: ${ms} ms`);
      say(`offline: the title after ${ms} ms from the service worker's files (${path.join(out, 'offline.png')})`);
    } else {
      fail('offline: no title after a reload without the network');
    }

    // 4. Installable.
    if (installErrors.length) fail(`installability errors: ${JSON.stringify(installErrors)}`);
    else say('installable: Chromium reports no installability error');
    figures.push(`installability errors: ${installErrors.length}`);
    await browser.close();
    server = await serve(fileFor);
  }
  const origin2 = server.origin;
  {
    const manifest = JSON.parse(await readFile(path.join(site, 'manifest.webmanifest'), 'utf8'));
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      const file = icon && path.join(site, icon.src);
      const png = file && await readFile(file).catch(() => null);
      if (!png || png.readUInt32BE(16) !== size || png.readUInt32BE(20) !== size) fail(`no ${size} x ${size} icon in the manifest`);
    }
    // The installed app: its start address in a window of its own, a landscape phone's shape.
    const { browser, page, lines } = await onTheLine('app', { viewport: { width: 844, height: 390 } });
    await page.goto(new URL(manifest.start_url, `${origin2}/`).href);
    if (await waitPicture(page, 60000, 20)) {
      await page.waitForTimeout(300);
      await page.screenshot({ path: path.join(out, 'app.png') });
      say(`the app's start address shows the title (${path.join(out, 'app.png')})`);
    } else {
      fail(`the app's start address shows no title; console: ${lines.slice(-5).join(' | ')}`);
    }
    await browser.close();
  }

  // 2. The menus replay from a first visit on the line.
  {
    const { browser, page, lines } = await onTheLine('replay');
    await page.goto(`${origin2}/?replay=menus.vrp`);
    const end = Date.now() + 300000;
    let hit = null;
    while (!hit && Date.now() < end) {
      hit = lines.find((l) => /^replay (verified|diverged|stopped)|pageerror|abort/.test(l));
      if (!hit) await page.waitForTimeout(200);
    }
    if (hit && /^replay verified/.test(hit)) say(`menus.vrp from a first visit on the line: ${hit}`);
    else fail(`menus.vrp from a first visit on the line: ${hit || 'no outcome in 300 s'}`);
    await browser.close();
  }

  // 5. A browser that refuses the page its storage.
  {
    const { browser, page, lines } = await onTheLine('no-storage');
    await page.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { get() { return undefined; } }); });
    await page.goto(`${origin2}/`);
    if (!(await waitPicture(page, 60000, 20))) fail('no storage: nothing shows');
    await page.waitForTimeout(1000);
    const said = lines.filter((l) => /keeps no files for this page/.test(l));
    if (said.length !== 1) fail(`no storage: said ${said.length} times on the console (once wanted)`);
    await page.screenshot({ path: path.join(out, 'no-storage.png') });
    // The panel goes with Space, then the title and a game.
    await page.keyboard.press('Space');
    await page.waitForTimeout(1500);
    await page.keyboard.down('Space');
    await page.waitForTimeout(100);
    await page.keyboard.up('Space');
    await page.waitForTimeout(4000);
    const a = await page.screenshot();
    await page.waitForTimeout(500);
    const b = await page.screenshot({ path: path.join(out, 'no-storage-play.png') });
    if (a.equals(b)) fail('no storage: the game does not play after the panel');
    const errors = errorsIn(lines);
    if (errors.length) fail(`no storage: errors: ${errors.join(' | ')}`);
    else say(`no storage: said once in the panel, nothing thrown, the game plays (${path.join(out, 'no-storage.png')})`);
    await browser.close();
  }
} catch (e) {
  fail(`the check itself failed: ${e.stack || e}`);
}
await server.close();
await writeFile(path.join(out, 'load.txt'), figures.join('\n') + '\n');
for (const f of figures) say(f);
process.exit(failures ? 1 : 0);
