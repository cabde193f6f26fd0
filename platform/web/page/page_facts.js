// The program's facts that the page acts on by itself (the text cells' rows and columns, the
// title's menu lines, what each code page 437 character shows, the languages' codes, the
// high-score file's size, its records' and names' sizes, the highest total, the largest replay,
// the table lock's wait, the loudest volume, the monitors' colours, the pixels per metre a saved
// picture records), handed over by the program before it starts (page_facts.cpp), so that no
// script restates them. `known` resolves once they are there.
'use strict';

var VorkadelFacts = (() => {
  let told;
  const facts = { known: new Promise((resolve) => (told = resolve)), ready: false };
  facts.take = (given) => {
    Object.assign(facts, given);
    facts.ready = true;
    told();
  };
  return facts;
})();
