// The game in headless Chromium: the bots' runs in the page print exactly what the desktop's `maw --headless`
// prints for the same options; a player's page draws the menu, starts a run on a tap, steers the hole with a drag
// and swallows; saves survive a reload; the City match and its ranking draw; bad addresses and missing pages end
// with a message; nothing reaches the console as an error.
// MAW_WEB_SITE_DIR: the built site (build-web/site); MAW_DESKTOP_MAW: the desktop build's maw; MAW_WEB_SHOTS:
// where screenshots go.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { startHarness } from './browser.mjs';

const site = process.env.MAW_WEB_SITE_DIR || 'build-web/site';
const desktopMaw = process.env.MAW_DESKTOP_MAW || 'build/maw';
const gssProgram = process.env.MAW_GSS || 'build/maw-gss';
const DATE = '2026/12/01 10:00:00';

// What the desktop prints for these options, headless, from a fresh data folder.
function desktopRun(options) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'maw-web-desktop-'));
  try {
    const args = ['--headless', '--data-dir', data];
    for (const [name, value] of Object.entries(options)) args.push('--' + name, String(value));
    return execFileSync(desktopMaw, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] })
      .split('\n').filter((l) => l !== '');
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

function query(options) {
  return '?' + Object.entries(options).map(([k, v]) => k + '=' + encodeURIComponent(v)).join('&');
}

// maw-gss on a free loopback port serving the site beside its /gss; { url, stop() }.
function startGss(siteDir) {
  const db = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'maw-web-gss-')), 'gss.db');
  const server = spawn(gssProgram, ['--port', '0', '--db', db, '--site', siteDir], { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((ok, fail) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /listening on (\S+)/.exec(out);
      if (m) ok({ url: m[1], stop: () => server.kill('SIGTERM') });
    });
    server.on('exit', (code) => fail(new Error('maw-gss ended with ' + code)));
  });
}

// The tree dump's object at a path of names below "scenes" ("sceneMain/Canvas/UI_Main"), or null.
function objectAt(tree, objectPath) {
  let nodes = tree.scenes || [];
  let found = null;
  for (const name of objectPath.split('/')) {
    found = (nodes || []).find((n) => n.name === name) || null;
    if (!found) return null;
    nodes = found.children || found.objects || found.roots || [];
  }
  return found;
}
function component(node, type) {
  return node ? (node.components || []).find((c) => c.type === type) : undefined;
}
function textAt(tree, objectPath) {
  return component(objectAt(tree, objectPath), 'Text')?.text;
}

// Polls the page's tree until check(tree) answers something other than undefined (at most timeoutMs).
async function waitForTree(session, check, what, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      last = await session.hook('tree');
      const value = check(last);
      if (value !== undefined && value !== false) return value;
    } catch (e) {
      if (!/has not started/.test(e.message)) throw e;  // the program's download is still under way
    }
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await session.page.waitForTimeout(250);
  }
}

describe('the game in Chromium', () => {
  let harness;
  before(async () => {
    harness = await startHarness(site, { shots: process.env.MAW_WEB_SHOTS });
  });
  after(async () => {
    await harness?.close();
  });

  for (const bot of ['classic', 'city']) {
    it(`runs the ${bot} bot headless exactly as the desktop does`, async () => {
      const options = { autoplay: bot, seed: 1, date: DATE, lang: 'en' };
      const expected = desktopRun(options);
      const session = await harness.open(query({ ...options, headless: 1 }));
      try {
        assert.equal(await session.exitCode(300000), 0);
        assert.deepEqual(session.printed.filter((l) => !/^exit \d+$/.test(l)), expected);
        assert.deepEqual(session.errors, []);
      } finally {
        await session.close();
      }
    });
  }

  it('draws the menu, starts a run on a tap, steers by a drag and swallows; the coins survive a reload', async () => {
    // Coins first: a headless bot run in this page's storage pays out and saves.
    const first = await harness.open(query({ autoplay: 'classic', seed: 2, date: DATE, headless: 1, 'autoplay-passes': 1 }));
    const context = first.context;
    assert.equal(await first.exitCode(300000), 0);
    const paid = first.printed.find((l) => / payout: \+\d+ coins, \d+ \(saved\)/.test(l));
    assert.ok(paid, first.printed.join('\n'));
    const coins = /, (\d+) \(saved\)/.exec(paid)[1];

    await first.goto(harness.url + query({ lang: 'en', date: DATE }));
    const session = first;
    try {
      const menu = 'sceneMain/Canvas/UI_Main';
      await waitForTree(session, (t) => objectAt(t, menu)?.activeInHierarchy, 'the menu', 90000);
      assert.equal(await waitForTree(session, (t) => textAt(t, menu + '/Root_Coin/CoinNum'), 'the coins'), coins,
                   'the coins are kept in the browser\'s storage');
      await session.screenshot('menu');

      await session.tap(0.5, 0.62);  // the play field below the menu's title
      await waitForTree(session, (t) => t.classic?._isGame === true || undefined, 'the run to start', 20000);
      const hole = (t) => objectAt(t, 'sceneMain/GameRoot(Clone)/PlayerRoot').position;
      const startAt = hole(await session.hook('tree'));

      // A player's thumb: down below the hole, then dragged towards the nearest thing to swallow, again and
      // again. The camera looks along +z, so the screen's right is +x and its up is +z.
      const box = await session.page.locator('#canvas').boundingBox();
      const x = box.x + box.width * 0.5, y = box.y + box.height * 0.8;
      await session.page.mouse.move(x, y);
      await session.page.mouse.down();
      let swallowed;
      for (let i = 0; i < 60 && !swallowed; i++) {
        const t = await session.hook('tree');
        if (t.classic._levelCurChild > 0) swallowed = t;
        const at = hole(t);
        const items = (objectAt(t, 'sceneMain/GameRoot(Clone)/LevelRoot')?.children?.[0]?.children || [])
          .filter((o) => o.activeInHierarchy && o.name !== 'Floor');
        const near = items.reduce((best, o) => {
          const d = Math.hypot(o.position[0] - at[0], o.position[2] - at[2]);
          return !best || d < best.d ? { o, d } : best;
        }, null);
        if (near) {
          const dx = near.o.position[0] - at[0], dz = near.o.position[2] - at[2];
          const len = Math.hypot(dx, dz) || 1;
          await session.page.mouse.move(x + (dx / len) * 60, y - (dz / len) * 60, { steps: 3 });
        }
        await session.page.waitForTimeout(250);
      }
      await session.page.mouse.up();
      assert.ok(swallowed, 'the hole swallowed something within 15 s of steering');
      const movedTo = hole(swallowed);
      assert.ok(Math.hypot(movedTo[0] - startAt[0], movedTo[2] - startAt[2]) > 1, 'the drag moved the hole');
      await session.screenshot('run');
      assert.deepEqual(session.errors, []);
    } finally {
      await context.close();
    }
  });

  it('draws the City match and, after the clock runs down, its ranking', async () => {
    const session = await harness.open(query({ autoplay: 'city', seed: 1, date: DATE, lang: 'en' }));
    try {
      await session.waitForLine(/\] match started$/, 90000);
      await session.page.waitForTimeout(1500);
      await session.screenshot('city-match');
      await session.page.keyboard.press('Space');  // three seconds left on the clock (a desktop key)
      await session.waitForLine(/ screens: .*\+LevelRankingUI/, 60000);
      await session.page.waitForTimeout(1000);
      await session.screenshot('city-ranking');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  // The mini-game variant in the page talks to maw-gss from the page's own origin (maw-gss serves the site), and
  // the ads layer's cipher reads and writes exactly what the desktop's does.
  it('runs the mini-game variant against maw-gss, and its cipher is the desktop\'s', async () => {
    const gss = await startGss(site);
    const session = await harness.open(query({ platform: 'wechat', headless: 1, seconds: 6, gss: gss.url }),
                                       { base: gss.url });
    try {
      assert.equal(await session.exitCode(60000), 0);
      const said = session.lines.join('\n');
      assert.match(said, /GetRequest #url=http:\/\/127\.0\.0\.1:\d+\/gss\?m=login&/);
      assert.match(said, /上报登录成功 result:\{"uid":1\}/);
      assert.match(said, /gss\?m=gconfig&.*uid=1/);
      assert.match(said, /获取配置成功/);
      const vector = JSON.parse(fs.readFileSync('../tests/ads/fixtures/cipher-vector.json', 'utf8'));
      assert.deepEqual(session.errors, []);
      await session.goto(gss.url + query({ lang: 'en' }));  // a player's page, which runs until it is closed
      await waitForTree(session, (t) => t.frame > 0, 'the program');
      assert.equal(await session.hook('encrypt', vector.text), vector.cipher);
      assert.equal(await session.hook('decrypt', vector.cipher), vector.text);
    } finally {
      await session.close();
      gss.stop();
    }
  });

  it('refuses a bad address with the command line\'s message, on the page and in the console', async () => {
    const session = await harness.open('?colour=blue');
    try {
      assert.equal(await session.exitCode(), 2);
      const shown = await session.page.locator('#message').textContent();
      assert.match(shown, /--colour/);
      assert.ok(session.lines.some((l) => /^maw: .*--colour/.test(l)), session.lines.join('\n'));
    } finally {
      await session.close();
    }
  });

  it('ends a start-up whose page is missing with a message, never a hang', async () => {
    const missingUi = { prepare: (page) => page.route(/\/StreamingAssets\/ui$/, (r) => r.fulfill({ status: 404 })) };
    // Headless: the run ends with the reason.
    const headless = await harness.open(query({ headless: 1, seconds: 10 }), missingUi);
    try {
      assert.equal(await headless.exitCode(60000), 3);
      assert.match(await headless.page.locator('#message').textContent(), /page ui could not be downloaded/);
    } finally {
      await headless.close();
    }
    // Drawn: the loading screen stops and shows its message.
    const drawn = await harness.open(query({ lang: 'en' }), missingUi);
    try {
      const error = 'sceneMain/Canvas/UI_Loading/Error';
      await waitForTree(drawn, (t) => objectAt(t, error)?.activeInHierarchy, 'the loading screen\'s message', 60000);
      assert.match((await drawn.hook('tree')) && textAt(await drawn.hook('tree'), error), /Could not download/);
      await drawn.screenshot('loading-failed');
    } finally {
      await drawn.close();
    }
  });
});
