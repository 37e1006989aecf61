// The music as the page plays it (scripts/check-web.sh music runs it):
//   node music-check.mjs SITE CHECKER OUT SECONDS TRACK.mid...
// SITE is build-web/site (its data package holds the tracks and their renderings), CHECKER the
// folder of the WebAssembly velkaron-musiccheck.js and .wasm, OUT a folder for the captures.
// Each track plays in a page of its own (music-page.html, beside this script) in Debian's
// headless chromium, driven by playwright-core, a few at a time; what SDL hands the browser is
// recorded from the first sound on for SECONDS and written to OUT/TRACK-page.raw (16-bit stereo)
// with its rate in OUT/TRACK-page.rate. A track that does not play is printed, and the exit
// status is 1 after any.
import { createServer } from 'node:http';
import { readFile, writeFile, mkdir, rm } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const [site, checker, out, secondsArg, ...tracks] = process.argv.slice(2);
const seconds = Number(secondsArg);
if (!site || !checker || !out || !(seconds > 0) || !tracks.length) {
  console.error('usage: node music-check.mjs SITE CHECKER OUT SECONDS TRACK.mid...');
  process.exit(2);
}
await mkdir(out, { recursive: true });
const here = path.dirname(fileURLToPath(import.meta.url));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// The check's page, the checker and the site's data package, nothing else.
const files = {
  '/music-page.html': path.join(here, 'music-page.html'),
  '/velkaron-musiccheck.js': path.join(checker, 'velkaron-musiccheck.js'),
  '/velkaron-musiccheck.wasm': path.join(checker, 'velkaron-musiccheck.wasm'),
  '/velkaron-data.js': path.join(site, 'velkaron-data.js'),
  '/velkaron.data': path.join(site, 'velkaron.data'),
};
const server = createServer(async (req, res) => {
  const file = files[new URL(req.url, 'http://127.0.0.1').pathname];
  try {
    if (!file) throw new Error('not here');
    const body = await readFile(file);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = path.join(out, 'profile');
await rm(profile, { recursive: true, force: true });
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows'],
});

let failures = 0;
async function captureTrack(track) {
  const page = await browser.newPage();
  const lines = [];
  page.on('pageerror', (err) => lines.push(`pageerror: ${err.message}`));
  try {
    await page.goto(`${origin}/music-page.html?track=${encodeURIComponent(track)}&seconds=${seconds}`);
    // Real time: the browser plays as fast as it sounds; the load and a busy machine on top.
    const end = Date.now() + (seconds * 3 + 120) * 1000;
    let state;
    for (;;) {
      state = await page.evaluate(() => window.capture);
      if (state.done || Date.now() > end) break;
      await new Promise((ok) => setTimeout(ok, 500));
    }
    lines.push(...state.lines);
    if (!state.done) throw new Error(`not captured in time (${state.frames} of ${state.wanted || '?'} frames)`);
    const { rate, data } = await page.evaluate(() => window.captured());
    const name = track.replace(/\.mid$/, '');
    await writeFile(path.join(out, `${name}-page.raw`), Buffer.from(data, 'base64'));
    await writeFile(path.join(out, `${name}-page.rate`), `${rate}\n`);
    console.log(`music-page: ${track}: ${state.lines.find((l) => l.startsWith('playing')) || 'playing'}, ` +
                `${(state.frames / rate).toFixed(1)} s at ${rate} Hz`);
  } catch (err) {
    console.error(`music-page: FAILED: ${track}: ${err.message}\n  ${lines.join('\n  ')}`);
    failures++;
  } finally {
    await page.close();
  }
}

// A few pages at a time: each plays in real time.
const queue = [...tracks];
const workers = Array.from({ length: Math.min(Number(process.env.PAGES || 4), queue.length) }, async () => {
  while (queue.length) await captureTrack(queue.shift());
});
await Promise.all(workers);
await browser.close();
server.close();
process.exit(failures ? 1 : 0);
