// The music as the page plays it (scripts/check-web.sh music runs it):
//   node music-check.mjs SITE CHECKER OUT SECONDS TRACK.mid...
// SITE is build-web/musicdata (its data package holds the tracks and their renderings), CHECKER the
// folder of the WebAssembly velkaron-musiccheck.js and .wasm, OUT a folder for the captures.
// Each track plays in a page of its own (music-page.html, beside this script) in Debian's
// headless chromium, driven by playwright-core, a few at a time; what SDL hands the browser is
// recorded from the first sound on for SECONDS and written to OUT/TRACK-page.raw (16-bit stereo)
// with its rate in OUT/TRACK-page.rate. A track that does not play is printed, and the exit
// status is 1 after any.
import { writeFile, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch } from './chromium.mjs';

const [site, checker, out, secondsArg, ...tracks] = process.argv.slice(2);
const seconds = Number(secondsArg);
if (!site || !checker || !out || !(seconds > 0) || !tracks.length) {
  console.error('usage: node music-check.mjs SITE CHECKER OUT SECONDS TRACK.mid...');
  process.exit(2);
}
await mkdir(out, { recursive: true });
const here = path.dirname(fileURLToPath(import.meta.url));

// The check's page, the checker and the site's data package, nothing else.
const files = {
  '/music-page.html': path.join(here, 'music-page.html'),
  '/velkaron-musiccheck.js': path.join(checker, 'velkaron-musiccheck.js'),
  '/velkaron-musiccheck.wasm': path.join(checker, 'velkaron-musiccheck.wasm'),
  '/velkaron-data.js': path.join(site, 'velkaron-data.js'),
  '/velkaron.data': path.join(site, 'velkaron.data'),
};
const server = await serve((pathname) => files[pathname]);
const origin = server.origin;
// Several pages play at once, none of them in front.
const browser = await launch(path.join(out, 'profile'), {}, ['--disable-backgrounding-occluded-windows']);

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
