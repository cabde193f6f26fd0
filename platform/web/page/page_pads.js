// The browser's gamepads, looked at once a frame while one is connected: each button that went
// down since the last look goes to the machine, which types the key the pad's rule gives it.
'use strict';

(() => {
  const note = VorkadelLog.note;
  const held = new Map();
  let looking = false;

  function connectedPads() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    return pads.filter((pad) => pad && pad.connected !== false);
  }
  // A pad without the browser's standard layout may number its buttons otherwise: said once.
  const told = new Set();
  function tellLayout(pad) {
    if (pad.mapping === 'standard' || told.has(pad.id)) return;
    told.add(pad.id);
    document.getElementById('status').textContent = VorkadelStrings.padNotStandard(pad.id);
    note({ ev: 'pad_not_standard', id: pad.id });
  }
  function look() {
    const pads = connectedPads();
    for (const pad of pads) {
      tellLayout(pad);
      const before = held.get(pad.index) || [];
      const now = Array.from(pad.buttons, (button) => button.pressed);
      now.forEach((down, index) => {
        if (!down || before[index] || !runtimeInitialized) return;
        VorkadelAudio.padPressed();
        const typed = Module['_vorkadel_page_pad_button'](index) !== 0;
        note({ ev: 'pad', index, typed });
      });
      held.set(pad.index, now);
    }
    looking = pads.length > 0;
    if (looking) requestAnimationFrame(look);
    else held.clear();
  }
  window.addEventListener('gamepadconnected', () => {
    if (looking) return;
    looking = true;
    requestAnimationFrame(look);
  });

})();
