// Lays out a web page folder from built parts: index.html (the shell with the page's file list and sizes), the
// page glue, the program, its data package and the content pages, then writes a gzip copy beside every file that
// it makes at least 10% smaller (the server sends those to browsers that accept gzip) and, with --report, prints
// the download sizes:
//   web: first download X.X MB gzip, total Y.Y MB gzip
// First download: what the page fetches before the classic menu can show (the shell, the program, the data
// package and, as the web set-up downloads every page before the game starts, all pages); total: every file.
// MB are 2^20 bytes.
//
// node web/tools/site.mjs --out DIR --shell web/shell --script maw.js --wasm maw.wasm
//     [--data maw-data.js:maw.data] [--pages FOLDER [--pages-dir REL]] [--persist PATH] [--link TARGET=PATH]...
//     [--report FILE.json]
// --pages-dir: where the pages go in the site (default StreamingAssets), the path the game's web set-up fetches
// them from; --persist: a folder of the program's file system kept in the browser's IndexedDB.
// --report also writes the figures (bytes) into FILE.json, for the browser test's budget check.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

function parse(argv) {
  const o = { links: [], report: null, pagesDir: 'StreamingAssets', persist: null };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(a + ' needs a value');
      return argv[++i];
    };
    if (a === '--out') o.out = value();
    else if (a === '--shell') o.shell = value();
    else if (a === '--script') o.script = value();
    else if (a === '--wasm') o.wasm = value();
    else if (a === '--data') o.data = value();
    else if (a === '--pages') o.pages = value();
    else if (a === '--pages-dir') o.pagesDir = value();
    else if (a === '--persist') o.persist = value();
    else if (a === '--link') o.links.push(value().split('='));
    else if (a === '--report') o.report = value();
    else throw new Error('unknown option ' + a);
  }
  for (const k of ['out', 'shell', 'script', 'wasm']) if (!o[k]) throw new Error('--' + k + ' is required');
  return o;
}

function copyPages(from, to) {
  fs.rmSync(to, { recursive: true, force: true });
  fs.mkdirSync(to, { recursive: true });
  for (const name of fs.readdirSync(from)) {
    const src = path.join(from, name);
    if (fs.statSync(src).isFile()) fs.copyFileSync(src, path.join(to, name));
  }
}

// Every file under dir, relative, without the gzip copies.
function files(dir, prefix = '') {
  return fs.readdirSync(path.join(dir, prefix), { withFileTypes: true }).flatMap((e) => {
    const rel = path.posix.join(prefix, e.name);
    if (e.isDirectory()) return files(dir, rel);
    return rel.endsWith('.gz') ? [] : [rel];
  });
}

// Writes FILE.gz when it saves at least 10% (and removes a stale one otherwise); the bytes a browser downloads.
function compress(dir, rel) {
  const file = path.join(dir, rel);
  const raw = fs.readFileSync(file);
  const packed = zlib.gzipSync(raw, { level: 9 });
  if (packed.length <= raw.length * 0.9) {
    fs.writeFileSync(file + '.gz', packed);
    return packed.length;
  }
  fs.rmSync(file + '.gz', { force: true });
  return raw.length;
}

function main() {
  const o = parse(process.argv.slice(2));
  fs.mkdirSync(o.out, { recursive: true });
  if (o.pages) copyPages(o.pages, path.join(o.out, o.pagesDir));
  fs.copyFileSync(path.join(o.shell, 'maw-page.js'), path.join(o.out, 'maw-page.js'));

  const [dataJs, dataFile] = o.data ? o.data.split(':') : [];
  const sizes = {};
  for (const f of [o.wasm, dataFile].filter(Boolean)) {
    const p = path.join(o.out, f);
    if (fs.existsSync(p)) sizes[f] = fs.statSync(p).size;
  }
  const page = { script: o.script, wasm: o.wasm, data: o.data ? { js: dataJs, file: dataFile } : null, sizes,
                 links: o.links, persist: o.persist };
  const shell = fs.readFileSync(path.join(o.shell, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(o.out, 'index.html'), shell.replace('@MAW_PAGE@', JSON.stringify(page)));

  const sent = Object.fromEntries(files(o.out).map((f) => [f, compress(o.out, f)]));
  if (!o.report) return;
  const sum = (names) => names.reduce((a, f) => a + sent[f], 0);
  const firstNames = Object.keys(sent).filter((f) => ['index.html', 'maw-page.js', o.script, o.wasm, dataJs,
                                                      dataFile].includes(f) || f.startsWith(o.pagesDir + '/'));
  const mb = (n) => (n / 1048576).toFixed(1);
  const missing = [o.script, o.wasm].filter((f) => !(f in sent));
  const first = sum(firstNames);
  const total = sum(Object.keys(sent));
  console.log(`web: first download ${mb(first)} MB gzip, total ${mb(total)} MB gzip` +
              (missing.length ? ` (without ${missing.join(' and ')}: not built yet)` : ''));
  fs.writeFileSync(o.report, JSON.stringify({ first, total, missing, sent }, null, 1) + '\n');
}

try {
  main();
} catch (e) {
  console.error('site: ' + e.message);
  process.exit(1);
}
