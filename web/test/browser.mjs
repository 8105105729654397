// The browser test harness: Debian's Chromium (or the one named by MAW_CHROMIUM, or found on PATH), headless,
// driven by playwright-core, against a page folder served on a free loopback port (web/serve.mjs). A session
// collects the page's console lines and errors, waits for lines, calls the page's exported hook and takes
// screenshots into a build folder.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { startServer } from '../serve.mjs';

// The network here is closed: Chromium must not try its background services. Audio starts only after a gesture,
// as in a user's browser. WebGL runs on SwiftShader when there is no GPU.
const CHROMIUM_ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--autoplay-policy=document-user-activation-required', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader'];

export function findChromium() {
  if (process.env.MAW_CHROMIUM) return process.env.MAW_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium (scripts/install-deps) or set MAW_CHROMIUM');
}

// Serves dir and starts the browser; close() ends both.
export async function startHarness(dir, { shots } = {}) {
  const { server, url } = await startServer(dir);
  let browser;
  try {
    browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS });
  } catch (e) {
    server.close();
    throw e;
  }
  if (shots) fs.mkdirSync(shots, { recursive: true });
  return {
    url,
    shots,
    // A page in a context of its own (its own storage unless `context` is given): a phone-sized portrait
    // viewport at twice the density, with touch. `prepare(page)` runs before the page loads (routes, say).
    // `base`: another server's address to open instead of this one's (a page served by maw-gss).
    async open(query = '', { context, viewport = { width: 540, height: 960 }, dpr = 2, prepare, base = url } = {}) {
      const ctx = context || await browser.newContext({ viewport, deviceScaleFactor: dpr, hasTouch: true });
      const session = new Session(await ctx.newPage(), ctx, shots);
      if (prepare) await prepare(session.page);
      await session.goto(base + query);
      return session;
    },
    async close() {
      await browser.close();
      await new Promise((ok) => server.close(ok));
    },
  };
}

export class Session {
  constructor(page, context, shots) {
    this.page = page;
    this.context = context;
    this.shots = shots;
    this.lines = [];
    this.printed = [];  // what the program printed on its standard output (console.log), in order
    this.errors = [];
    this.waiters = [];
    page.on('console', (msg) => {
      const text = msg.text();
      if (msg.type() === 'error') this.errors.push(text);
      if (msg.type() === 'log') this.printed.push(text);
      this.lines.push(text);
      this.waiters = this.waiters.filter((w) => !w.check());
    });
    page.on('pageerror', (e) => this.errors.push('page error: ' + e.message));
  }

  async goto(url) {
    await this.page.goto(url);
  }

  // Reloads the page; the lines so far are forgotten.
  async reload() {
    this.lines = [];
    this.printed = [];
    await this.page.reload();
  }

  // The first console line (from the start of the page) matching re; fails after timeoutMs with the last lines.
  waitForLine(re, timeoutMs = 60000) {
    return new Promise((ok, fail) => {
      const waiter = {
        check: () => {
          const line = this.lines.find((l) => re.test(l));
          if (line === undefined) return false;
          clearTimeout(waiter.timer);
          ok(line);
          return true;
        },
      };
      if (waiter.check()) return;
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        fail(new Error(`no console line matching ${re} within ${timeoutMs} ms; last lines:\n` +
                       this.lines.slice(-15).join('\n') + (this.errors.length ? '\nerrors:\n' + this.errors.join('\n') : '')));
      }, timeoutMs);
      this.waiters.push(waiter);
    });
  }

  // The exit code of the run ("exit N" line).
  async exitCode(timeoutMs) {
    const line = await this.waitForLine(/^exit -?\d+$/, timeoutMs);
    return Number(line.split(' ')[1]);
  }

  // The program's exported hook maw_web_hook(name, arg), its JSON answer parsed; only while the program runs.
  async hook(name, arg = '') {
    const text = await this.page.evaluate(([n, a]) => {
      const m = window.Module;
      if (!m || !m.calledRun) throw new Error('the program has not started');
      if (m.exitCode !== undefined) throw new Error('the program has exited');
      return m.ccall('maw_web_hook', 'string', ['string', 'string'], [n, a]);
    }, [name, arg]);
    return JSON.parse(text);
  }

  // A tap on the canvas at a fraction of its size (touch events, as on a phone).
  async tap(fx = 0.5, fy = 0.5) {
    const box = await this.page.locator('#canvas').boundingBox();
    await this.page.touchscreen.tap(box.x + box.width * fx, box.y + box.height * fy);
  }

  async screenshot(name) {
    if (!this.shots) return null;
    const file = path.join(this.shots, name + '.png');
    await this.page.screenshot({ path: file });
    return file;
  }

  async close() {
    await this.context.close();
  }
}
