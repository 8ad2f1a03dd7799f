// page.js — the page around the game: the command line from the address, the loading
// bar, the message when there is no WebGL, sharing a picture, the browser's back
// action, and a lost WebGL context handed to the program.
'use strict';

var Module = (function makeModule() {
  const canvas = document.getElementById('canvas');
  const bar = document.getElementById('progress-bar');
  const loading = document.getElementById('loading');
  const message = document.getElementById('message');

  const show = (text) => {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  };

  // Options from the query, as the desktop program takes them. Only these names are
  // passed on, and the analytics endpoint only when it is a loopback address (a link
  // must not send a child's play to somewhere else).
  const query = new URLSearchParams(location.search);
  const args = [];
  let scriptUrl = null;
  const passed = ['headless', 'seconds', 'surface', 'seed', 'trace'];
  for (const [name, value] of query) {
    if (name === 'script') {
      scriptUrl = value;
      args.push('--script', '/run/script.txt');
    } else if (name === 'analytics-endpoint') {
      let host = '';
      try { host = new URL(value).hostname; } catch (e) { host = ''; }
      if (host === '127.0.0.1' || host === 'localhost' || host === '[::1]') {
        args.push('--analytics-endpoint', value);
      } else {
        console.warn('pellowin: analytics endpoint ' + value + ' ignored (not a loopback address)');
      }
    } else if (passed.includes(name)) {
      if (value === '') args.push('--' + name); else args.push('--' + name, value);
    }
  }

  const webgl = (() => {
    try {
      return !!document.createElement('canvas').getContext('webgl');
    } catch (e) {
      return false;
    }
  })();

  // The browser's back action is the game's back key: one history entry of our own
  // is kept in front, and stepping back from it is reported and put back.
  history.pushState({ pellowin: true }, '');
  addEventListener('popstate', () => {
    if (Module.calledRun && Module['_pellowin_back']) Module['_pellowin_back']();
    history.pushState({ pellowin: true }, '');
  });

  // Browsers hold sound back until the page is touched. A touch counts only once the
  // finger is lifted (touchend, pointerup, click, a key), so each of those tries to
  // start SDL's audio context until it runs.
  const startAudio = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(() => {});
  };
  for (const name of ['touchend', 'pointerup', 'mouseup', 'click', 'keyup']) {
    document.addEventListener(name, startAudio, { capture: true, passive: true });
  }

  const watchContext = (element) => {
    element.addEventListener('webglcontextlost', (event) => {
      event.preventDefault();
      console.warn('pellowin: the WebGL context was lost; making a new one');
      // Off the event: the program replaces the canvas itself.
      setTimeout(() => Module['_pellowin_context_lost'](), 0);
    }, false);
  };
  watchContext(canvas);

  const module = {
    arguments: args,
    canvas: canvas,
    pellowinScriptUrl: scriptUrl,
    pellowinExitStatus: null,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      // file_packager reports "Downloading data... (loaded/total)" for the pack.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    },
    // The bar stays until the first frame runs (the runtime's own "ready" signals come
    // between its downloads too).
    pellowinStarted: () => { loading.hidden = true; },
    onCanvasReplaced: (fresh) => watchContext(fresh),
    pellowinExit: (status) => { module.pellowinExitStatus = status; },
    pellowinNoWebGl: (why) => show('This browser cannot draw the game (no WebGL: ' + why + ').'),
    // The saved picture: the Web Share API where offered, else a download.
    pellowinShare: (path, done) => {
      let bytes;
      try {
        bytes = module.FS.readFile(path);
      } catch (e) {
        console.warn('pellowin: the picture ' + path + ' could not be read: ' + e);
        done();
        return;
      }
      const name = path.split('/').pop();
      const file = new File([bytes], name, { type: 'image/png' });
      module.pellowinLastShare = name;
      if (navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file] }).catch(() => {}).finally(done);
        return;
      }
      const link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      done();
    },
  };
  if (!webgl) {
    show('This browser cannot draw the game: WebGL is off or not available.');
    module.noInitialRun = true;
    module.pellowinExitStatus = 1;
  }
  return module;
})();
