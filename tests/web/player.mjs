// A player at the page, for the checks in headless Chromium that play whole games
// (store-check.mjs, soak.mjs): the player's files as the page and the browser's store hold
// them, and a game played to its name entry.
import { mkdir } from 'node:fs/promises';
import { serve, siteFile } from './chromium.mjs';

// The site's files from 127.0.0.1, once SITE and OUT (made when missing) are given; else the
// usage, and the end.
export async function serveSite(site, out, usage) {
  if (!site || !out) {
    console.error(`usage: ${usage}`);
    process.exit(2);
  }
  await mkdir(out, { recursive: true });
  return serve(siteFile(site, out));
}

export const tableFile = '/home/web_user/.local/share/velkaron/score.txt';

// A table of ten entries of 0 points: any game that scores ends in a name entry.
export const lowTable = Array.from({ length: 10 }, () => '0' + ',27'.repeat(10) + '\r\n').join('');

// The file as the page holds it ('' when there is none).
export function pageFile(page, file = tableFile) {
  return page.evaluate((f) => {
    try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return ''; }
  }, file);
}

// The file as the browser's store (IndexedDB) holds it, which a page that starts now reads.
export function storedFile(page, file = tableFile) {
  return page.evaluate((f) => new Promise((ok) => {
    IDBFS.getDB('/home/web_user', (err, db) => {
      if (err) return ok('');
      const req = db.transaction([IDBFS.DB_STORE_NAME]).objectStore(IDBFS.DB_STORE_NAME).get(f);
      req.onsuccess = () => ok(req.result && req.result.contents ? new TextDecoder().decode(req.result.contents) : '');
      req.onerror = () => ok('');
    });
  }), file);
}

// Puts `text` as the file in the page and in the store.
export function putFile(page, text, file = tableFile) {
  return page.evaluate((a) => new Promise((done) => {
    FS.writeFile(a.file, a.text);
    FS.syncfs(false, done);
  }), { file, text });
}

// A key held for a frame or two, as a player presses it.
export async function tap(page, key) {
  await page.keyboard.down(key);
  await page.waitForTimeout(80);
  await page.keyboard.up(key);
  await page.waitForTimeout(150);
}

// From the title: a game started (the first Space may only bring the menu back from the
// ranking page), the ship firing for 10 s and then let go; once its loss ends in the name
// entry (the table written with a blank name), `steps` steps right to a letter, which is taken
// three times, and END. Resolves to the seconds to the name entry, or null when none came in
// `ms` milliseconds.
export async function playToNameEntry(page, steps, ms = 120000) {
  const before = await pageFile(page);
  await tap(page, ' ');
  await page.keyboard.down(' ');
  await page.waitForTimeout(10000);
  await page.keyboard.up(' ');
  const t0 = Date.now();
  let table = before;
  while (table === before && Date.now() - t0 < ms) {
    await page.waitForTimeout(500);
    table = await pageFile(page);
  }
  if (table === before) return null;
  const seconds = (Date.now() - t0) / 1000;
  for (let k = 0; k < steps; k++) await tap(page, 'ArrowRight');
  for (let k = 0; k < 3; k++) await tap(page, ' ');
  for (let k = 0; k <= steps; k++) await tap(page, 'ArrowLeft');  // from the letter back round to END
  await tap(page, ' ');
  await page.waitForTimeout(1500);
  return seconds;
}

// The entries of the table's text that scored (a game's entry into the table of 0 points).
export function scored(table) {
  return table.split('\n').filter((l) => l.split(',').length === 11 && Number(l.split(',')[0]) > 0).length;
}
