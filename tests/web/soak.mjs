// The page over a long run (scripts/check-web.sh soak runs it):   node soak.mjs SITE OUT MINUTES
// Round after round: the title left alone for a minute (its menu and ranking pages take turns),
// then a game played to its name entry, then the title and its ranking again. The table is
// put back to ten entries of 0 points in the store before each game (the page, shown again,
// takes it in), so that every game ends in a name entry. After every round: the JS heap (after
// a collection), the wasm memory, the frame period over the round, and whether the store holds
// the round's entry. Figures to OUT/soak.txt; the exit status is 1 when an entry was not kept,
// the frame period's mean left 20 +- 1 ms, or the memory grew after the first round.
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { launch, waitPicture } from './chromium.mjs';
import { lowTable, storedFile, putFile, playToNameEntry, scored, serveSite } from './player.mjs';

const [site, out, minutesArg] = process.argv.slice(2);
const minutes = Number(minutesArg || 30);
const server = await serveSite(site, out, 'node soak.mjs SITE OUT [MINUTES]');
const browser = await launch(path.join(out, 'profile-soak'), { viewport: { width: 900, height: 700 } },
  ['--js-flags=--expose-gc', '--enable-precise-memory-info']);
const lines = [];
const note = (line) => { console.log(`soak: ${line}`); lines.push(line); };
let failures = 0;
const fail = (what) => { note(`FAILED: ${what}`); failures++; };

const page = browser.pages()[0] || await browser.newPage();
page.on('pageerror', (err) => fail(`pageerror: ${err.message}`));
await page.goto(`${server.origin}/`);
if (!(await waitPicture(page, 60000))) fail('no title within 60 s');
// Frame periods counted in the page, in place (nothing grows with the run).
await page.evaluate(() => {
  const s = window.velkaronSoak = { last: 0, n: 0, sum: 0, longest: 0, over25: 0 };
  Module.preMainLoop = () => {
    const now = performance.now();
    if (s.last) {
      const d = now - s.last;
      s.n++; s.sum += d; s.longest = Math.max(s.longest, d);
      if (d > 25) s.over25++;
    }
    s.last = now;
  };
});
const sample = () => page.evaluate(() => {
  window.gc();
  const s = window.velkaronSoak;
  const r = {
    heap: performance.memory.usedJSHeapSize, wasm: (Module.HEAP8 || HEAP8).buffer.byteLength,
    frames: s.n, mean: s.n ? s.sum / s.n : 0, longest: s.longest, over25: s.over25,
  };
  Object.assign(s, { n: 0, sum: 0, longest: 0, over25: 0 });
  return r;
});
const mb = (b) => (b / 1048576).toFixed(2);

const t0 = Date.now();
let round = 0, firstHeap = 0, firstWasm = 0, entries = 0, maxHeap = 0, maxWasm = 0;
await sample();
note('round  minute  JS heap MB  wasm MB  frames  period mean ms  longest ms  >25 ms  entry kept');
while (Date.now() - t0 < minutes * 60000) {
  round++;
  await page.waitForTimeout(60000);  // the title: menu and ranking pages
  await putFile(page, lowTable);
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await page.waitForTimeout(1000);
  const letter = round % 26;
  const s = await playToNameEntry(page, letter);
  await page.waitForTimeout(12000);  // the title and its ranking page
  const kept = s !== null && scored(await storedFile(page)) === 1;
  if (kept) entries++;
  else fail(`round ${round}: ${s === null ? 'no name entry' : 'the entry is not in the store'}`);
  const r = await sample();
  if (round === 1) { firstHeap = r.heap; firstWasm = r.wasm; }
  maxHeap = Math.max(maxHeap, r.heap);
  maxWasm = Math.max(maxWasm, r.wasm);
  note(`${String(round).padStart(5)}  ${((Date.now() - t0) / 60000).toFixed(1).padStart(6)}  ${mb(r.heap).padStart(10)}  ${mb(r.wasm).padStart(7)}  ${String(r.frames).padStart(6)}  ${r.mean.toFixed(3).padStart(14)}  ${r.longest.toFixed(1).padStart(10)}  ${String(r.over25).padStart(6)}  ${kept ? 'yes' : 'NO'}`);
  if (Math.abs(r.mean - 20) > 1) fail(`round ${round}: mean frame period ${r.mean.toFixed(2)} ms`);
}
note(`${round} rounds in ${((Date.now() - t0) / 60000).toFixed(1)} min, ${entries} entries kept; JS heap after the first round ${mb(firstHeap)} MB, highest after ${mb(maxHeap)} MB; wasm memory ${mb(firstWasm)} MB, highest ${mb(maxWasm)} MB`);
if (maxWasm > firstWasm) fail('the wasm memory grew after the first round');
if (maxHeap > firstHeap + 2 * 1048576) fail('the JS heap grew more than 2 MB after the first round');
await writeFile(path.join(out, 'soak.txt'), lines.join('\n') + '\n');
await browser.close();
server.close();
process.exit(failures ? 1 : 0);
