// What the checks in headless Chromium share (page-check.mjs, music-check.mjs, load-check.mjs): a server of a
// few files on 127.0.0.1, and Debian's chromium driven by playwright-core (it downloads no
// browser), with sound allowed before any key and nothing slowed down in the background.
import { createServer } from 'node:http';
import { readFile, rm } from 'node:fs/promises';
import path from 'node:path';
import { chromium } from 'playwright-core';

// As a plain static server types them; nothing is compressed.
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.txt': 'text/plain', '.gz': 'application/gzip', '.vrp': 'text/plain',
};

// Serves the file fileFor(pathname) names, and nothing where it names none. Resolves to the
// server's origin and a way to close it (its open connections too: the page is left without a
// server).
export async function serve(fileFor) {
  const server = createServer(async (req, res) => {
    const file = fileFor(new URL(req.url, 'http://127.0.0.1').pathname);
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
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((ok) => { server.closeAllConnections(); server.close(ok); }),
  };
}

// The files of the site (build-web/site: the page, its scripts, data/ and licences/ with its
// common/) and of the replays' folder (under /replays/), by the names the page asks for; null
// for anything else (names checked, no way out of the folders).
export function siteFile(site, replays) {
  return (pathname) => {
    const m = pathname.match(/^\/replays\/([\w.-]+\.vrp)$/);
    if (m) return path.join(replays, m[1]);
    if (pathname === '/') return path.join(site, 'index.html');
    if (/^\/(data\/|licences\/(common\/)?)?[\w.-]+$/.test(pathname)) return path.join(site, pathname.slice(1));
    return null;
  };
}

// Whether the game's picture is in the page within `ms`: anything but black drawn in its play
// field or in the layer over it (the strip, or a message panel shown before the first frame).
export async function waitPicture(page, ms, every = 50) {
  return page.waitForFunction(() => {
    for (const id of ['field', 'layer']) {
      const c = document.getElementById(id);
      if (!c || !c.width || !c.height) continue;
      const probe = document.createElement('canvas');
      probe.width = 64; probe.height = 64;
      const ctx = probe.getContext('2d');
      ctx.drawImage(c, 0, 0, 64, 64);
      const px = ctx.getImageData(0, 0, 64, 64).data;
      for (let i = 0; i < px.length; i += 4) if (px[i] + px[i + 1] + px[i + 2] > 60) return true;
    }
    return false;
  }, null, { timeout: ms, polling: every }).then(() => true, () => false);
}

// From now on the page notes each frame's start (window.velkaronFrames) and the time the game's
// frame took in it (window.velkaronWork; the browser's own drawing of the canvases comes after).
export async function timeFrames(page) {
  await page.evaluate(() => {
    window.velkaronFrames = [];
    window.velkaronWork = [];
    Module.preMainLoop = () => { window.velkaronFrames.push(performance.now()); };
    Module.postMainLoop = () => {
      const f = window.velkaronFrames;
      if (f.length) window.velkaronWork.push(performance.now() - f[f.length - 1]);
    };
  });
}

// A browser with a fresh profile in `profile` (its storage survives a reload, as a player's
// does); `args` adds to chromium's switches.
export async function launch(profile, options = {}, args = []) {
  await rm(profile, { recursive: true, force: true });
  return chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    ...options,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding', ...args],
  });
}
