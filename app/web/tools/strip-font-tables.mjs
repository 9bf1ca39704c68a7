// Copies a TrueType font without its TSI* tables: the hinting sources of Microsoft's VTT, which no
// renderer reads. Debian's NanumGothic carries an empty TSI3, and browsers refuse a font with an
// empty table; every glyph and metric stays as the desktop draws it.
// Usage: node strip-font-tables.mjs IN.ttf OUT.ttf
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname } from 'node:path';

const [input, output] = process.argv.slice(2);
const font = readFileSync(input);
const count = font.readUInt16BE(4);
const tables = [];
for (let i = 0; i < count; i++) {
  const at = 12 + 16 * i;
  const tag = font.toString('latin1', at, at + 4);
  if (tag.startsWith('TSI')) continue;
  tables.push({ tag, checksum: font.readUInt32BE(at + 4), offset: font.readUInt32BE(at + 8), length: font.readUInt32BE(at + 12) });
}

const n = tables.length;
let power = 1;
while (power * 2 <= n) power *= 2;
const header = Buffer.alloc(12 + 16 * n);
header.writeUInt32BE(font.readUInt32BE(0), 0);
header.writeUInt16BE(n, 4);
header.writeUInt16BE(power * 16, 6);
header.writeUInt16BE(Math.log2(power), 8);
header.writeUInt16BE(n * 16 - power * 16, 10);

const parts = [header];
let offset = header.length;
tables.forEach((t, i) => {
  const at = 12 + 16 * i;
  header.write(t.tag, at, 'latin1');
  header.writeUInt32BE(t.checksum, at + 4);
  header.writeUInt32BE(offset, at + 8);
  header.writeUInt32BE(t.length, at + 12);
  const padded = Buffer.alloc((t.length + 3) & ~3);
  font.copy(padded, 0, t.offset, t.offset + t.length);
  parts.push(padded);
  offset += padded.length;
});
mkdirSync(dirname(output), { recursive: true });
writeFileSync(output, Buffer.concat(parts));
