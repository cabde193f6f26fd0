// The page's own files. Its service worker keeps them, so that a later visit plays without a
// network; it is registered once the program's files are loaded, and a newer build it finds
// is fetched beside and told to take over at once, so that it serves the next start and never
// a half of the running one; the page then offers to start it. A program file that did not load is named in a plain sentence.
'use strict';

(() => {
  const note = VorkadelLog.note;
  let loaded = false;

  function takeOver(worker) {
    if (!worker) return;
    const ask = () => {
      if (worker.state === 'installed') worker.postMessage('take-over');
    };
    worker.addEventListener('statechange', ask);
    ask();
  }
  async function keepOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    try {
      const registration = await navigator.serviceWorker.register('service-worker.js');
      registration.addEventListener('updatefound', () => takeOver(registration.installing));
      takeOver(registration.waiting);
      takeOver(registration.installing);
      // The first worker taking over a page it did not serve brings nothing new.
      const served = !!navigator.serviceWorker.controller;
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        note({ ev: 'offline_update' });
        if (served) offerNewVersion();
      });
      await navigator.serviceWorker.ready;
      note({ ev: 'offline_ready' });
    } catch (error) {
      console.warn('VORKADEL: this browser keeps no copy for offline play:', error);
    }
  }
  // A newer build that has taken over is offered, with a control that starts it, only where
  // no game is in progress: on the title and after the program's end, as each picture shows.
  function offerNewVersion() {
    const offer = document.getElementById('new-version');
    const restart = document.getElementById('restart-new');
    offer.firstChild.textContent = VorkadelStrings.newVersion + ' ';
    restart.textContent = VorkadelStrings.restartNewVersion;
    restart.onclick = () => location.reload();
    const look = () => {
      offer.hidden = !(VorkadelPage.ended() || VorkadelScreen.titleMenuShown());
    };
    look();
    VorkadelScreen.follow(look);
  }
  Module.onRuntimeInitialized = () => {
    loaded = true;
    keepOffline();
  };

  // From a file the page has said what to do already.
  Module.onAbort = (what) => {
    if (location.protocol === 'file:') return;
    if (!loaded) {
      vorkadelNotice('The file vorkadel.wasm is missing or damaged beside this page. Copy all ' +
                     'the files of the web build (build/web, listed in page-files.txt) into this folder.');
      return;
    }
    document.getElementById('status').textContent = VorkadelStrings.programStopped(what);
  };
})();
