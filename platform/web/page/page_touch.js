// Playing without a keyboard, and the page's focus. A tap on the picture, the on-screen keys and
// the name field type their keys as key presses sent from the picture, so that they take the
// keyboard's own path into the game. Keys typed while the focus is on the picture, its name
// field or nowhere are the game's; those on a control are the control's (Tab moves on, Enter
// and Space press, the arrows move the volume), and ESC there gives the focus back to the game.
'use strict';

var VorkadelTouch = (() => {
  const note = VorkadelLog.note;
  const canvas = VorkadelScreen.canvas;
  const screenBox = document.getElementById('screen-box');
  const nameField = document.getElementById('name-field');
  const facts = VorkadelFacts;

  // A key press sent from the picture, where the game's keys belong: true when the game took it.
  function press(key) {
    return !canvas.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  }

  function forTheGame(target) {
    return target === window || target === document || target === document.body ||
      target === document.documentElement || screenBox.contains(target);
  }
  window.addEventListener('keydown', (event) => {
    if (forTheGame(event.target)) return;
    event.stopImmediatePropagation();
    if (event.key === 'Escape') {
      event.preventDefault();
      screenBox.focus();
    }
  }, true);

  // The element that shows the picture: the largest canvas or image in the screen box, whichever
  // draws it. A point maps through its bounding box onto the native picture and its text rows
  // (in a picture h pixels high, of n rows, row r starts at pixel floor((r - 1) x h / n)).
  function displayedPicture() {
    let shown = canvas;
    let largest = 0;
    for (const element of screenBox.querySelectorAll('canvas, img')) {
      const box = element.getBoundingClientRect();
      if (box.width * box.height > largest) {
        shown = element;
        largest = box.width * box.height;
      }
    }
    return shown;
  }
  function textRowAt(clientX, clientY) {
    const box = displayedPicture().getBoundingClientRect();
    const across = (clientX - box.left) / box.width;
    const down = (clientY - box.top) / box.height;
    if (!(across >= 0 && across < 1 && down >= 0 && down < 1) || !facts.ready) return null;
    const height = VorkadelScreen.size().height;
    const y = Math.floor(down * height);
    const rows = facts.textRows;
    let row = rows;
    while (row > 1 && Math.floor(((row - 1) * height) / rows) > y) --row;
    return row;
  }

  // A tap on the title's menu is the digit of the line tapped, and elsewhere on the title
  // nothing; on every other screen it is SPACE, which fires while the dot runs and is a key
  // like any other where the game waits for ESC. The menu is known by its lines, each its
  // key and a point where the program says.
  function tapKey(row) {
    if (!VorkadelScreen.titleMenuShown()) return ' ';
    const line = facts.titleMenu.find((l) => l.row === row);
    return line ? line.key : null;
  }

  // While a name is typed, a tap brings up the system's keyboard instead: from its click, which
  // browsers count as the player's own doing, as they want before they show that keyboard; the
  // name field keeps the focus meanwhile. A field that already has the focus is focused afresh,
  // as a keyboard that was put away comes back only then. Otherwise the browser gives the
  // picture the focus, as to any element that takes it.
  let editing = false;
  screenBox.addEventListener('click', () => {
    if (!editing) return;
    nameField.blur();
    nameField.focus({ preventScroll: true });
  });
  screenBox.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    if (editing) return event.preventDefault();
    const row = textRowAt(event.clientX, event.clientY);
    const key = row === null ? null : tapKey(row);
    note({ ev: 'tap', row, key, at: event.timeStamp });
    if (key !== null) press(key);
  });

  // The on-screen keys press at once and leave the focus where it was (the name field keeps the
  // system's keyboard up); one reached by Tab is pressed with Enter or Space.
  for (const button of document.querySelectorAll('#keys button[data-key]')) {
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      press(button.dataset.key);
    });
    button.addEventListener('click', (event) => {
      if (event.detail === 0) press(button.dataset.key);
    });
  }

  // The name field, out of sight, receives what the system's keyboard types, composed text
  // included: what the field gains is typed into the game character by character, each turned
  // into code page 437 by the keyboard's path; what it loses is Backspace for each character the
  // game took. A keyboard's own key presses reach the game first and never arrive here.
  let typed = [];
  function clearNameField() {
    nameField.value = '';
    typed = [];
  }
  nameField.addEventListener('input', () => {
    const now = Array.from(nameField.value);
    let same = 0;
    while (same < typed.length && same < now.length && typed[same].character === now[same]) ++same;
    for (const gone of typed.splice(same).reverse()) {
      if (gone.taken) press('Backspace');
    }
    for (const character of now.slice(same)) typed.push({ character, taken: press(character) });
  });

  // The machine's signal: the game shows its text cursor only in the name editor.
  function nameEditing(on) {
    if (on === editing) return;
    editing = on;
    document.body.classList.toggle('editing', on);
    note({ ev: 'editing', on });
    const hadField = document.activeElement === nameField;
    clearNameField();
    if (on && forTheGame(document.activeElement)) nameField.focus({ preventScroll: true });
    if (!on && hadField) screenBox.focus({ preventScroll: true });
  }

  return { nameEditing, editing: () => editing };
})();
