// The page's own frame on screens of every size and density (scripts/measure-page.sh runs it):
//   node page-frames.mjs SITE OUT [SECONDS]
// For each screen the page is opened in headless Chromium as that screen (device emulation),
// play is started (Space) and the fire held for SECONDS (10), and measured:
//   - the game's frame in the page: Emscripten's main-loop callback from start to end (the game's
//     step, the picture handed to the browser), mean and 95th percentile;
//   - the page's main thread in all (scripts, style, layout, painting, the canvases' drawing:
//     CDP's TaskDuration) per frame;
//   - the frames a second, and the mean period.
// One line a screen on stdout (and OUT/frames.json); a screenshot of each in OUT.
import { writeFile, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { serve, siteFile, launch, timeFrames } from './chromium.mjs';
import { pageOn, placeOfPicture } from './screens.mjs';

const [site, out, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 10);
if (!site || !out) {
  console.error('usage: node page-frames.mjs SITE OUT [SECONDS]');
  process.exit(2);
}
await mkdir(out, { recursive: true });

const screens = [
  { name: 'own size 600x510 @1', width: 600, height: 510, ratio: 1 },
  { name: '1000x800 @1', width: 1000, height: 800, ratio: 1 },
  { name: 'full HD 1920x1080 @1', width: 1920, height: 1080, ratio: 1 },
  { name: '1440x900 @2', width: 1440, height: 900, ratio: 2 },
  { name: 'phone 844x390 @3', width: 844, height: 390, ratio: 3, touch: true },
  { name: 'phone 390x844 @3', width: 390, height: 844, ratio: 3, touch: true },
];

// The site as the page checks serve it (its packs under data/ too).
const server = await serve(siteFile(site, out));
const context = await launch(path.join(out, 'profile-frames'), { viewport: null });
const results = [];
let failures = 0;
try {
  for (const screen of screens) {
    const { page, cdp } = await pageOn(context, screen);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`${server.origin}/`);
    // The game runs once it has taken its frame hooks' place (a page of any version).
    const shown = await page.waitForFunction(() => typeof Module !== 'undefined' && typeof _main === 'function' &&
      document.getElementById('status').style.display === 'none', null, { timeout: 90000, polling: 100 }).then(() => true, () => false);
    if (!shown) {
      console.error(`frames: ${screen.name}: no picture within 90 s ${errors.join(' | ')}`);
      failures++;
      await page.close();
      continue;
    }
    await page.waitForTimeout(1500);
    await page.keyboard.down(' ');  // START
    await page.waitForTimeout(150);
    await page.keyboard.up(' ');
    await page.waitForTimeout(2500);
    await page.keyboard.down(' ');  // fire, held
    await page.waitForTimeout(500);
    await timeFrames(page);
    await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
    const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
    const task0 = await metric('TaskDuration');
    await page.waitForTimeout(seconds * 1000);
    const task1 = await metric('TaskDuration');
    const { frames, work } = await page.evaluate(() => {
      Module.preMainLoop = Module.postMainLoop = undefined;
      return { frames: window.velkaronFrames, work: window.velkaronWork };
    });
    await page.keyboard.up(' ');
    const place = await placeOfPicture(page).catch(() => null);
    const shot = path.join(out, `frames-${screen.name.replace(/[^\w.@-]+/g, '_')}.png`);
    await page.screenshot({ path: shot });
    const sorted = [...work].sort((a, b) => a - b);
    const mean = work.reduce((a, b) => a + b, 0) / Math.max(1, work.length);
    const p95 = sorted[Math.min(sorted.length - 1, Math.floor(0.95 * sorted.length))] || 0;
    const span = frames.length > 1 ? frames[frames.length - 1] - frames[0] : 0;
    const r = {
      screen: screen.name,
      canvas: place && place.field.pixels[0] ? place.field.pixels.join('x') : await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`),
      layer: place && place.layerPixels[0] ? place.layerPixels.join('x') : '-',
      frames: frames.length, meanUs: 1000 * mean, p95Us: 1000 * p95,
      period: span / Math.max(1, frames.length - 1), fps: 1000 * (frames.length - 1) / Math.max(1, span),
      mainThreadUs: 1e6 * (task1 - task0) / Math.max(1, frames.length), screenshot: shot,
    };
    results.push(r);
    console.log(`frames: ${r.screen}: field canvas ${r.canvas}, layer ${r.layer}; the game's frame mean ${r.meanUs.toFixed(0)} us, 95th percentile ${r.p95Us.toFixed(0)} us; main thread ${r.mainThreadUs.toFixed(0)} us a frame; ${r.fps.toFixed(1)} frames a second (period ${r.period.toFixed(2)} ms) over ${r.frames} frames`);
    if (errors.length) { console.error(`frames: ${screen.name}: ${errors.join(' | ')}`); failures++; }
    await page.close();
  }
} finally {
  await writeFile(path.join(out, 'frames.json'), JSON.stringify(results, null, 1) + '\n');
  await context.close();
  server.close();
}
process.exit(failures ? 1 : 0);
