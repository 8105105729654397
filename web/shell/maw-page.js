// The page side of a Maw web program (the game or the smoke program). It downloads the program and its data
// package behind one progress bar, keeps the canvas's drawing buffer at its on-page size in device pixels, sends
// the program's output to the console (a run's end as the line "exit N") and shows every failure on the page
// instead of hanging. window.MAW_PAGE, written into index.html when the site is built, names the files:
//   { script: "maw.js", wasm: "maw.wasm", data: { js: "maw-data.js", file: "maw.data" } | null,
//     sizes: { file: bytes, ... }, links: [[target, path], ...], persist: "/persist" | null }
// A persist folder is loaded from the browser's IndexedDB before main() runs and written back whenever the
// program asks (Module.mawPersist, after each save of its preferences): one copy at a time, a request during a
// copy making one more after it. IndexedDB writes a copy in one transaction, so a tab closed mid-copy loses at
// most that save.
(function () {
  'use strict';
  const page = window.MAW_PAGE;
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const message = document.getElementById('message');

  function fail(text) {
    console.error(text);
    message.textContent = text;
    message.hidden = false;
    loading.hidden = true;
  }
  window.addEventListener('error', (e) => fail('Error: ' + (e.error && e.error.message || e.message)));
  window.addEventListener('unhandledrejection', (e) => fail('Error: ' + (e.reason && e.reason.message || e.reason)));

  // The drawing buffer follows the canvas's size on the page (letterboxed by the style sheet) times the device
  // pixel ratio, through resizes, orientation changes and moves to a screen of another density.
  function fitCanvas() {
    const box = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(box.width * dpr));
    const h = Math.max(1, Math.round(box.height * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  function watchDensity() {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', () => { fitCanvas(); watchDensity(); }, { once: true });
  }
  fitCanvas();
  watchDensity();
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);

  function showProgress(done, total) {
    const share = total > 0 ? Math.min(1, done / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + '%';
    status.textContent = 'Loading… ' + Math.floor(share * 100) + '%';
  }

  // The files, read as streams so the bar moves with the bytes; the totals are the files' own sizes (what the
  // stream yields, whether or not the server compressed them).
  async function download(names) {
    const total = names.reduce((sum, n) => sum + (page.sizes[n] || 0), 0);
    let done = 0;
    showProgress(0, total);
    const read = names.map(async (name) => {
      const response = await fetch(name);
      if (!response.ok) throw new Error('cannot download ' + name + ': HTTP ' + response.status);
      const reader = response.body.getReader();
      const chunks = [];
      let size = 0;
      for (;;) {
        const { done: end, value } = await reader.read();
        if (end) break;
        chunks.push(value);
        size += value.length;
        done += value.length;
        showProgress(done, total);
      }
      if (page.sizes[name] !== undefined && size !== page.sizes[name]) {
        throw new Error('damaged download of ' + name + ': ' + size + ' bytes, expected ' + page.sizes[name]);
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const c of chunks) {
        bytes.set(c, at);
        at += c.length;
      }
      return bytes.buffer;
    });
    const buffers = await Promise.all(read);
    return Object.fromEntries(names.map((n, i) => [n, buffers[i]]));
  }

  function mountPersist(FS, folder) {
    FS.mkdirTree(folder);
    FS.mount(FS.filesystems.IDBFS, {}, folder);
    window.Module.addRunDependency('persist');
    FS.syncfs(true, (err) => {
      if (err) console.warn('Saved games cannot be read from this browser\'s storage: ' + err);
      window.Module.removeRunDependency('persist');
    });
    let copying = false, again = false;
    const copy = () => {
      copying = true;
      again = false;
      FS.syncfs(false, (err) => {
        if (err) console.warn('The game could not be saved in this browser\'s storage: ' + err);
        copying = false;
        if (again) copy();
      });
    };
    window.Module.mawPersist = () => {
      if (copying) again = true;
      else copy();
    };
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(s);
    });
  }

  async function start() {
    const names = [page.wasm].concat(page.data ? [page.data.file] : []);
    const files = await download(names);
    window.Module = {
      canvas: canvas,
      wasmBinary: files[page.wasm],
      getPreloadedPackage: (name) => files[name],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onExit: (code) => {
        // The runtime may report its end twice (the exit, then the unwinding of the frame that asked for it).
        if (window.Module.exitCode !== undefined) return;
        window.Module.exitCode = code;
        console.log('exit ' + code);
      },
      onAbort: (what) => fail('The game stopped: ' + what),
      // The program's own messages for the player (a bad page address, a page that cannot be had).
      mawFail: (text) => fail(text),
      preRun: [() => {
        const FS = window.Module.FS;
        // Paths the program expects that the data package holds under another name (one copy downloaded).
        for (const [target, path] of page.links || []) {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.symlink(target, path);
        }
        if (page.persist) mountPersist(FS, page.persist);
      }],
      onRuntimeInitialized: () => { loading.hidden = true; },
    };
    if (page.data) await loadScript(page.data.js);
    await loadScript(page.script);
  }

  start().catch((e) => fail('The game cannot start: ' + e.message));
})();
