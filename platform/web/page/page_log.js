// The page's timing log, which tests and benchmarks read (window.vorkadel.log): frames shown,
// keys typed and taken, tones, counting runs, saves, the program's end, each with its moment.
// It is kept only where the address asks for it (index.html#log), and then up to its limit.
'use strict';

var VorkadelLog = (() => {
  const LOG_LIMIT = 200000;
  const log = [];
  const kept = new URLSearchParams(location.hash.slice(1)).has('log');
  function note(entry) {
    if (kept && log.length < LOG_LIMIT) log.push(Object.assign({ t: performance.now() }, entry));
  }

  return { entries: log, note };
})();
