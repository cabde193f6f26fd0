// While a game or a replay runs, the screen stays on (a replay runs long without a touch);
// on the title, after the end and while the page is hidden the device may dim it.
'use strict';

(() => {
  const note = VorkadelLog.note;
  let lock = null;
  let asking = false;
  function running() {
    return document.visibilityState === 'visible' && !VorkadelPage.ended() &&
      VorkadelFacts.ready && !VorkadelScreen.titleMenuShown();
  }
  function keepAwake() {
    if (!navigator.wakeLock) return;
    if (running() && !lock && !asking) {
      asking = true;
      navigator.wakeLock.request('screen').then((held) => {
        asking = false;
        lock = held;
        note({ ev: 'awake', on: true });
        held.addEventListener('release', () => {
          lock = null;
          note({ ev: 'awake', on: false });
        });
        keepAwake();
      }, () => (asking = false));
    } else if (!running() && lock) {
      lock.release().catch(() => {});
    }
  }
  // The browser lets go of the lock itself when the page is hidden.
  VorkadelMirror.afterChange(keepAwake);
  document.addEventListener('visibilitychange', keepAwake);
  document.addEventListener('vorkadel-ended', keepAwake);
})();
