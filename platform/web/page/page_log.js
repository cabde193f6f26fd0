// The page's timing log, which tests and benchmarks read (window.vorkadel.log): frames shown,
// keys typed and taken, tones, counting runs, saves, the program's end, each with its moment.
'use strict';

var VorkadelLog = (() => {
  const LOG_LIMIT = 200000;
  const log = [];
  function note(entry) {
    if (log.length < LOG_LIMIT) log.push(Object.assign({ t: performance.now() }, entry));
  }

  return { entries: log, note };
})();
