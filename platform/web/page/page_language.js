// The page's own words in the language the game speaks: its controls, their help and what a
// screen reader says of them. The page is written in English; the program names the language
// once it has read the address (useSettings).
'use strict';

var VorkadelLanguage = (() => {
  // Each text by where it goes: an element (by a selector) and its attribute, or its text.
  const PLACES = [
    ['#screen-box', 'aria-label'], ['#view', 'aria-label'], ['#name-field', 'aria-label'],
    ['#keys', 'aria-label'], ['[data-key="1"]', 'aria-label'], ['[data-key="2"]', 'aria-label'],
    ['[data-key="9"]', 'aria-label'], ['[data-key="ArrowLeft"]', 'aria-label'],
    ['[data-key="ArrowRight"]', 'aria-label'], ['[data-key="Backspace"]', 'aria-label'],
    ['[data-key="Enter"]', 'aria-label'], ['#fullscreen', 'text'], ['#volume-text', 'text'],
    ['#mute-text', 'text'], ['#whole-pixels-text', 'text'], ['#whole-pixels', 'aria-label'], ['#language', 'aria-label'], ['#screenshot', 'text'], ['#share', 'text'],
    ['#export', 'text'], ['#export', 'title'], ['#import', 'text'], ['#import', 'title'],
    ['#mirror', 'aria-label'],
  ];
  const TEXTS = {
    en: [
      'VORKADEL. Keys: 1 play, 2 instructions, 9 end; SPACE fires, ESC leaves; a tap is SPACE or ' +
        'the menu line tapped. Tab goes to the controls, ESC there comes back.',
      "The game's screen", 'Your name for the high scores', 'Keys', 'key 1, play',
      'key 2, instructions', 'key 9, end', 'Left', 'Right', 'Backspace', 'Enter', 'Full screen',
      'Volume', 'Mute', 'Whole pixels', 'Whole pixels', 'Language', 'Screenshot', 'Share', 'Export scores',
      'Export the high scores (VORKADEL.HS)', 'Import scores',
      'Import high scores (VORKADEL.HS), or watch a replay (.vkr)', "The screen's text",
    ],
    nl: [
      'VORKADEL. Toetsen: 1 spelen, 2 instructies, 9 einde; SPATIE schiet, ESC gaat terug; een ' +
        'tik is SPATIE of de getikte menuregel. Tab gaat naar de knoppen, ESC daar komt terug.',
      'Het scherm van het spel', 'Uw naam voor de hoogste scores', 'Toetsen', 'toets 1, spelen',
      'toets 2, instructies', 'toets 9, einde', 'Links', 'Rechts', 'Backspace', 'Enter',
      'Beeldvullend', 'Volume', 'Stil', 'Hele pixels', 'Hele pixels', 'Taal', 'Schermafdruk', 'Delen', 'Exporteren',
      'De hoogste scores exporteren (VORKADEL.HS)', 'Importeren',
      'Hoogste scores importeren (VORKADEL.HS), of een replay bekijken (.vkr)',
      'Tekst van het scherm',
    ],
  };

  let shownCode = 'en';
  function show(code) {
    const texts = TEXTS[code] || TEXTS.en;
    shownCode = code;
    document.documentElement.lang = TEXTS[code] ? code : 'en';
    // The screen's mirror speaks the game's language.
    document.getElementById('mirror').lang = TEXTS[code] ? code : 'en';
    PLACES.forEach(([selector, attribute], i) => {
      const element = document.querySelector(selector);
      if (!element) return;
      if (attribute === 'text') element.textContent = texts[i];
      else element.setAttribute(attribute, texts[i]);
    });
    // The export's help ends with what the browser answered on keeping the table, once asked.
    const exporter = document.getElementById('export');
    if (exporter.dataset.kept) exporter.title += '. ' + exporter.dataset.kept;
    const chooser = document.getElementById('language');
    if (chooser) chooser.value = code;
  }

  return { show, shown: () => shownCode, texts: TEXTS };
})();
