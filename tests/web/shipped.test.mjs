// The page that ships holds nothing made for its tests: their stepping and probe are only in the
// page the browser tests play.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';

const root = resolve(import.meta.dirname, '..', '..');
const shipped = process.env.QM_SHIPPED_SITE ?? join(root, 'build-web', 'site');
const tested = process.env.QM_SITE ?? join(root, 'build-web', 'site-test');

test('the test hooks are in the tested page only', async () => {
  const hooks = ['_qm_test_advance', '_qm_test_probe'];
  // The module's code, by the name with its content's hash.
  const module = async (site) => readFile(join(site, (await readdir(site)).find((n) => /^quellmark\.[0-9a-f]{10}\.js$/.test(n))), 'utf8');
  const shippedModule = await module(shipped);
  const testedModule = await module(tested);
  for (const hook of hooks) {
    assert.ok(!shippedModule.includes(hook), `the shipped page has ${hook}`);
    assert.ok(testedModule.includes(hook), `the tested page lacks ${hook}`);
  }
});
