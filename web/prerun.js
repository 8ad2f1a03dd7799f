// prerun.js — runs inside the program's module (emcc --pre-js), before main: the
// settings folder kept in IndexedDB, a script fetched for a scripted run, the
// working folder for what a script writes, and the copy of the settings folder
// back to IndexedDB after every flush.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function pellowinPrepareFolders() {
  const dataDir = '/data';
  FS.mkdir('/run');
  FS.chdir('/run');
  FS.mkdir(dataDir);
  // What a flush asked for (asked) and what the browser has confirmed (stored): a
  // flush counts as stored only once a copy that started after it has finished.
  const store = Module['pellowinStore'] = { asked: 0, stored: 0, running: false, refused: false };
  let storage = true;
  try {
    FS.mount(IDBFS, {}, dataDir);
  } catch (e) {
    storage = false;
    err('pellowin: no browser storage for the settings (' + e + '); they last until the page closes');
  }
  if (storage) {
    addRunDependency('pellowin-settings');
    FS.syncfs(true, (error) => {
      if (error) {
        store.refused = true;
        err('pellowin: the stored settings could not be read (' + error + '); starting without them');
      }
      removeRunDependency('pellowin-settings');
    });
  }
  // A copy can fail because a file changed under it (SQLite's journal comes and
  // goes) or because the browser refuses (quota, private mode): it is tried again a
  // little later, a bounded number of times, and again at the next flush after that.
  const retryMs = 250;
  const retries = 20;
  let failures = 0;
  const copy = () => {
    store.running = true;
    const covers = store.asked;
    FS.syncfs(false, (error) => {
      store.running = false;
      if (error) {
        if (!store.refused) err('pellowin: the browser did not store the settings (' + error +
                                '); they are kept in memory and the copy is tried again');
        store.refused = true;
        failures += 1;
        if (failures <= retries) setTimeout(() => { if (!store.running) copy(); }, retryMs);
        return;
      }
      if (store.refused) err('pellowin: the settings are stored again');
      store.refused = false;
      failures = 0;
      store.stored = covers;
      if (store.asked > covers) copy();
    });
  };
  Module['pellowinStoreFolder'] = () => {
    if (!storage) return;
    store.asked += 1;
    failures = 0;
    if (!store.running) copy();
  };
  // Leaving the page: one more copy of whatever is newer than the last one.
  const leaving = () => { if (storage && store.stored < store.asked && !store.running) copy(); };
  addEventListener('pagehide', leaving);

  const scriptUrl = Module['pellowinScriptUrl'];
  if (scriptUrl) {
    addRunDependency('pellowin-script');
    fetch(scriptUrl).then((answer) => {
      if (!answer.ok) throw new Error('HTTP status ' + answer.status);
      return answer.text();
    }).then((text) => {
      FS.writeFile('/run/script.txt', text);
    }).catch((e) => {
      err('pellowin: the script ' + scriptUrl + ' could not be loaded: ' + e.message);
    }).finally(() => removeRunDependency('pellowin-script'));
  }
});
