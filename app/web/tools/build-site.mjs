// Lays out the page's folder from its built parts: every file that index.html, sw.js and the
// manifest lead to gets its content's hash in its name (so a server may let browsers keep it for a
// year), those three name them, and each file that compresses is written beside itself compressed
// (NAME.br, NAME.gz) for a static server that hands out precompressed files.
// Usage: node build-site.mjs STAGE MODULE SITE   (MODULE: the folder of quellmark.js and quellmark.wasm)
import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [stage, module, site] = process.argv.slice(2);
// What a browser asks for by a name that never changes; each is short and small.
const FIXED = ['index.html', 'sw.js', 'manifest.webmanifest'];
// Already compressed inside.
const PACKED = ['.woff2', '.png'];

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

const hashed = new Map();  // staged name -> served name
const sizes = new Map();  // served name -> bytes
const out = new Map();  // served name -> contents
const MODULE = ['quellmark.js', 'quellmark.wasm'];
const parts = [...files(stage).map((path) => [relative(stage, path), path]).filter(([name]) => !MODULE.includes(name)),
  ...MODULE.map((name) => [name, join(module, name)])];
for (const [relativeName, path] of parts) {
  const name = relativeName.split('\\').join('/');
  if (FIXED.includes(name) || name === 'fonts/fonts.json') continue;
  const body = readFileSync(path);
  const hash = createHash('sha256').update(body).digest('hex').slice(0, 10);
  const dot = name.lastIndexOf('.');
  const served = `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
  hashed.set(name, served);
  sizes.set(served, body.length);
  out.set(served, body);
}
const named = (name) => {
  const served = hashed.get(name);
  if (!served) throw new Error(`no built file ${name}`);
  return served;
};
const fill = (template, values) => template.replace(/\{\{([^}]+)\}\}/g, (_, key) => {
  if (key in values) return values[key];
  return named(key);
});

// What the page loads before the title, with each file's size for its progress, and every font
// file with the characters it holds.
const faces = JSON.parse(readFileSync(join(stage, 'fonts', 'fonts.json'), 'utf8'))
  .map(({ file, ranges }) => ({ file: named(`fonts/${file}`), ranges, size: sizes.get(named(`fonts/${file}`)) }));
const assets = {
  script: { file: named('quellmark.js'), size: sizes.get(named('quellmark.js')) },
  wasm: { file: named('quellmark.wasm'), size: sizes.get(named('quellmark.wasm')) },
  fonts: faces,
};
// Inside a script element: "</" never closes it early.
const assetsJson = JSON.stringify(assets).replace(/<\//g, '<\\/');
out.set('index.html', Buffer.from(fill(readFileSync(join(stage, 'index.html'), 'utf8'), { assets: assetsJson })));
out.set('manifest.webmanifest', Buffer.from(fill(readFileSync(join(stage, 'manifest.webmanifest'), 'utf8'), {})));
// The offline copy: the version changes with any file, so a new build is a new service worker.
// The font's further files are kept as they are first needed, not at install.
const kept = ['./', 'manifest.webmanifest', ...[...hashed.values()].filter((n) => !n.startsWith('fonts/nanum-more-'))];
const version = createHash('sha256');
for (const name of [...out.keys()].sort()) version.update(name).update(out.get(name));
out.set('sw.js', Buffer.from(fill(readFileSync(join(stage, 'sw.js'), 'utf8'), {
  version: version.digest('hex').slice(0, 12), files: JSON.stringify(kept),
})));

rmSync(site, { recursive: true, force: true });
for (const [name, body] of out) {
  const path = join(site, name);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, body);
  if (PACKED.some((ext) => name.endsWith(ext)) || body.length < 1024) continue;
  const br = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
  const gz = gzipSync(body, { level: 9 });
  if (br.length < body.length * 0.9) writeFileSync(`${path}.br`, br);
  if (gz.length < body.length * 0.9) writeFileSync(`${path}.gz`, gz);
}
