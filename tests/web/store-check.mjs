// Two pages of the game in one browser (two tabs) share the player's files (scripts/check-web.sh
// store runs it):   node store-check.mjs SITE OUT
// Both pages start with a table of ten entries of 0 points. The first plays a game to its name
// entry (AAA); the second, shown again, has the table as the store holds it now; it plays a game
// to its name entry too (BBB). After a reload both pages find both entries (two that scored).
// Each failure is printed, and the exit status is 1 after any.
import path from 'node:path';
import { launch, waitPicture } from './chromium.mjs';
import { lowTable, pageFile, storedFile, putFile, playToNameEntry, scored, serveSite } from './player.mjs';

const [site, out] = process.argv.slice(2);
const server = await serveSite(site, out, 'node store-check.mjs SITE OUT');
const browser = await launch(path.join(out, 'profile-store'), { viewport: { width: 900, height: 700 } });

let failures = 0;
const fail = (what) => { console.error(`store: FAILED: ${what}`); failures++; };
const say = (what) => console.log(`store: ${what}`);
const errors = [];

async function show(page) {
  page.on('console', (msg) => { if (/could not be|not kept|abort/i.test(msg.text())) errors.push(msg.text()); });
  page.on('pageerror', (err) => errors.push(`pageerror: ${err.message}`));
  await page.goto(`${server.origin}/`);
  if (!(await waitPicture(page, 60000))) throw new Error('no title within 60 s');
}

try {
  const first = browser.pages()[0] || await browser.newPage();
  await show(first);
  await putFile(first, lowTable);
  await show(first);  // again, with the low table
  const second = await browser.newPage();
  await show(second);
  if ((await pageFile(first)) !== lowTable || (await pageFile(second)) !== lowTable) fail('the pages did not start with the low table');

  const a = await playToNameEntry(first, 0);
  if (a === null) fail('the first page: no name entry within 120 s');
  else say(`the first page: a name entry ${a.toFixed(0)} s after the ship was let go, AAA entered`);
  const afterFirst = await storedFile(first);
  if (scored(afterFirst) === 1) say('the store holds the first page\'s entry');
  else fail(`the store does not hold the first page's entry: ${JSON.stringify(afterFirst)}`);

  // The second page is shown again: it takes the store's table before its next name entry.
  await second.bringToFront();
  await second.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await second.waitForTimeout(1000);
  if ((await pageFile(second)) === afterFirst) say('the second page, shown again, has the table as the store holds it');
  else fail(`the second page, shown again, still has ${JSON.stringify(await pageFile(second))}`);

  const b = await playToNameEntry(second, 1);
  if (b === null) fail('the second page: no name entry within 120 s');
  else say(`the second page: a name entry ${b.toFixed(0)} s after the ship was let go, BBB entered`);

  for (const [name, page] of [['first', first], ['second', second]]) {
    await show(page);
    const table = await pageFile(page);
    if (scored(table) === 2) say(`the ${name} page after a reload: both entries (${JSON.stringify(table.split('\r\n').slice(0, 2))})`);
    else fail(`the ${name} page after a reload: ${JSON.stringify(table)}`);
  }
  if (errors.length) fail(`errors on the console: ${errors.join(' | ')}`);
} catch (e) {
  fail(e.message);
} finally {
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
