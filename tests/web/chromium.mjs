// What the checks in headless Chromium share (page-check.mjs, music-check.mjs): a server of a
// few files on 127.0.0.1, and Debian's chromium driven by playwright-core (it downloads no
// browser), with sound allowed before any key and nothing slowed down in the background.
import { createServer } from 'node:http';
import { readFile, rm } from 'node:fs/promises';
import path from 'node:path';
import { chromium } from 'playwright-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves the file fileFor(pathname) names, and nothing where it names none. Resolves to the
// server's origin and a way to close it.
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
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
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
