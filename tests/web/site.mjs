// What the browser tests share: a static server for the built page on this machine's loopback
// address, serving it as the README says a server should (each file's precompressed copy where the
// browser takes it, a year's caching for the files whose names hold their content's hash, none for
// the rest), and how Debian's Chromium is started here.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { extname, join, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.woff2': 'font/woff2', '.png': 'image/png',
  '.json': 'application/json',
};
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

// On `port`, or on any free one; `hang()` makes it take every later request and never answer (a network that accepts and then
// says nothing); `sent` counts the bytes of the bodies it sent.
export function serveSite(folder, port = 0) {
  const hanging = [];
  let hang = false;
  let sent = 0;
  const server = createServer(async (request, response) => {
    if (hang) { hanging.push(response); return; }
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(folder, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(normalize(folder))) { response.writeHead(403).end(); return; }
    const accepts = String(request.headers['accept-encoding'] ?? '').split(',').map((e) => e.trim().split(';')[0]);
    const headers = {
      'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      Vary: 'Accept-Encoding',
    };
    for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!accepts.includes(encoding)) continue;
      try {
        const body = await readFile(file + ext);
        sent += body.length;
        response.writeHead(200, { ...headers, 'Content-Encoding': encoding, 'Content-Length': body.length }).end(body);
        return;
      } catch {
        // not kept compressed: the file as it is
      }
    }
    try {
      const body = await readFile(file);
      sent += body.length;
      response.writeHead(200, { ...headers, 'Content-Length': body.length }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(Number(port), '127.0.0.1', () => {
    resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      hang: () => { hang = true; },
      sent: () => sent,
      close: () => {
        for (const response of hanging) response.destroy();
        server.closeAllConnections?.();
        server.close();
      },
    });
  }));
}

// The Chromium on PATH (Debian's), never a downloaded one.
export function chromiumPath() {
  return process.env.CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// A closed network: nothing that would call out, and a fresh profile each run.
export function chromiumArgs(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}
