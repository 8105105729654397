// The smoke program (web/smoke) in headless Chromium: every browser built-in the game relies on works in the page,
// the first tap starts the audio, a file written to IndexedDB is there after a reload, a missing or damaged download
// shows a message instead of hanging, and nothing reaches the console as an error.
// The site's download sizes stay within the budget.
// MAW_WEB_SMOKE_DIR: the built smoke page (build-web/smoke); MAW_WEB_SHOTS: where screenshots go.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { startHarness } from './browser.mjs';

const dir = process.env.MAW_WEB_SMOKE_DIR || 'build-web/smoke';
const BLOB = '?blob=1048576';
const CHECKS = ['dpr', 'webgl2', 'content', 'cxx', 'libs', 'fetch', 'idbfs', 'audio'];

// Runs the smoke program to its end: taps once it waits for a gesture; returns the "smoke: NAME ..." lines by name.
async function runToEnd(session) {
  const waiting = await session.waitForLine(/^smoke: audio \w+, waiting for a tap$/);
  assert.equal(waiting, 'smoke: audio suspended, waiting for a tap', 'audio must wait for a gesture');
  assert.equal((await session.hook('state')).audioRunning, false);
  await session.tap();
  assert.equal(await session.exitCode(), 0, session.lines.join('\n'));
  const results = {};
  for (const line of session.lines) {
    const m = /^smoke: (\w+) (ok|FAILED)\b(.*)$/.exec(line);
    if (m) results[m[1]] = { ok: m[2] === 'ok', detail: m[3].trim() };
  }
  return results;
}

// What a mini-game's main package may be (the first download), and the whole site, gzip.
const BUDGET = { first: 4 * 1048576, total: 20 * 1048576 };

describe('web site', () => {
  it('stays within the download budget', () => {
    const sizes = JSON.parse(fs.readFileSync(path.join(dir, '..', 'site-sizes.json'), 'utf8'));
    assert.ok(sizes.first <= BUDGET.first, `first download ${sizes.first} bytes gzip, over ${BUDGET.first}`);
    assert.ok(sizes.total <= BUDGET.total, `total ${sizes.total} bytes gzip, over ${BUDGET.total}`);
  });
});

describe('web smoke program in Chromium', () => {
  let harness;
  before(async () => {
    harness = await startHarness(dir, { shots: process.env.MAW_WEB_SHOTS });
  });
  after(async () => {
    await harness?.close();
  });

  it('passes every check, keeps its IndexedDB file across a reload, and logs no error', async () => {
    const session = await harness.open(BLOB);
    try {
      const first = await runToEnd(session);
      for (const name of CHECKS) assert.ok(first[name]?.ok, `${name}: ${JSON.stringify(first[name])}`);
      assert.match(first.dpr.detail, /^2\.0+, canvas 1080x1920 for 540\.0+x960\.0+ on the page$/);
      assert.match(first.webgl2.detail, /WebGL 2\.0.*, pixel 255,12[6-9],0$/);
      assert.match(first.fetch.detail, /^1048576 bytes, status 200, [1-9]\d* progress events$/);
      assert.ok(session.lines.includes('smoke: printf ok 黑洞 UTF-8'));
      await session.screenshot('smoke');
      const count = Number(/count (\d+)/.exec(first.idbfs.detail)[1]);

      await session.reload();
      const second = await runToEnd(session);
      assert.equal(second.idbfs.detail, `count ${count + 1}`);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  // The portrait canvas is letterboxed into any page shape, in device pixels, and follows a resize (a phone turned).
  it('fits the 9:16 canvas to the page and follows resizes', async () => {
    const cases = [
      { viewport: { width: 540, height: 960 }, dpr: 2, canvas: [1080, 1920], turned: [608, 1080] },
      { viewport: { width: 1000, height: 500 }, dpr: 1.5, canvas: [422, 750], turned: [750, 1333] },
    ];
    for (const c of cases) {
      const session = await harness.open(BLOB, { viewport: c.viewport, dpr: c.dpr });
      try {
        assert.match(await session.waitForLine(/^smoke: dpr /), new RegExp(`^smoke: dpr ok .*canvas ${c.canvas.join('x')} `));
        await session.page.setViewportSize({ width: c.viewport.height, height: c.viewport.width });
        const size = () => session.page.evaluate(() => {
          const canvas = document.getElementById('canvas');
          return [canvas.width, canvas.height];
        });
        for (let i = 0; i < 50 && JSON.stringify(await size()) !== JSON.stringify(c.turned); i++) {
          await session.page.waitForTimeout(100);
        }
        assert.deepEqual(await size(), c.turned);
      } finally {
        await session.close();
      }
    }
  });

  it('shows a message on the page when the program cannot be downloaded whole', async () => {
    const cases = [
      { answer: { status: 404, body: 'gone' }, message: /cannot download smoke\.wasm: HTTP 404/ },
      { answer: { status: 200, body: Buffer.alloc(1000) }, message: /damaged download of smoke\.wasm: 1000 bytes/ },
    ];
    for (const c of cases) {
      const session = await harness.open(BLOB, {
        prepare: (page) => page.route('**/smoke.wasm', (route) => route.fulfill(c.answer)),
      });
      try {
        await session.waitForLine(c.message);
        assert.match(await session.page.locator('#message').innerText(), c.message);
        assert.equal(await session.page.locator('#message').isVisible(), true);
      } finally {
        await session.close();
      }
    }
  });
});
