// The page server (web/serve.mjs): types, gzip copies only to clients that accept them, nothing outside its folder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import zlib from 'node:zlib';

import { startServer } from '../serve.mjs';

function request(url, { method = 'GET', headers = {}, rawPath } = {}) {
  return new Promise((ok, fail) => {
    const u = new URL(url);
    const req = http.request({ host: u.hostname, port: u.port, path: rawPath || u.pathname, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', fail);
    req.end();
  });
}

describe('web page server', () => {
  let root;
  let site;
  before(async () => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), 'maw-serve-'));
    fs.mkdirSync(path.join(root, 'site/StreamingAssets'), { recursive: true });
    fs.writeFileSync(path.join(root, 'secret.txt'), 'outside');
    fs.writeFileSync(path.join(root, 'site/index.html'), '<!doctype html>');
    fs.writeFileSync(path.join(root, 'site/maw.wasm'), Buffer.from('\0asm'.repeat(100)));
    fs.writeFileSync(path.join(root, 'site/maw.wasm.gz'), zlib.gzipSync(Buffer.from('\0asm'.repeat(100))));
    fs.writeFileSync(path.join(root, 'site/StreamingAssets/ui'), 'PK');
    site = await startServer(path.join(root, 'site'));
  });
  after(() => {
    site.server.close();
    fs.rmSync(root, { recursive: true, force: true });
  });

  it('answers each request as a static site should', async () => {
    const cases = [
      { path: '/', status: 200, type: 'text/html; charset=utf-8' },
      { path: '/maw.wasm', status: 200, type: 'application/wasm', encoding: undefined, length: 400 },
      { path: '/maw.wasm', gzip: true, status: 200, type: 'application/wasm', encoding: 'gzip' },
      { path: '/StreamingAssets/ui', gzip: true, status: 200, type: 'application/octet-stream', encoding: undefined },
      { path: '/missing.js', status: 404 },
      { path: '/../secret.txt', status: 404 },
      { path: '/%2e%2e/secret.txt', status: 404 },
      { path: '/StreamingAssets', status: 404 },
      { path: '/', method: 'POST', status: 405 },
    ];
    for (const c of cases) {
      const res = await request(site.url, { method: c.method, rawPath: c.path,
                                             headers: c.gzip ? { 'Accept-Encoding': 'gzip, br' } : {} });
      const what = `${c.method || 'GET'} ${c.path}${c.gzip ? ' (gzip)' : ''}`;
      assert.equal(res.status, c.status, what);
      if (c.type) assert.equal(res.headers['content-type'], c.type, what);
      if ('encoding' in c) assert.equal(res.headers['content-encoding'], c.encoding, what);
      if (c.length) assert.equal(res.body.length, c.length, what);
      if (c.encoding === 'gzip') assert.equal(zlib.gunzipSync(res.body).length, 400, what);
    }
  });
});
