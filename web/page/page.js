// The page around the game: loading bar, fullscreen, sound on the first tap,
// storage in IndexedDB, offline through the service worker, and a small hook
// (window.throng) that tests read the game's state through.
'use strict';

const query = new URLSearchParams(location.search);
const fill = document.getElementById('fill');
const status = document.getElementById('status');
const problem = document.getElementById('problem');
const fullscreen = document.getElementById('fullscreen');
const log = [];

function showProgress(fraction, text) {
  fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  if (text) status.textContent = text;
}

// Extra command-line arguments: ?arg=--level&arg=3. A recording to replay: ?replay=URL.
const gameArguments = ['--window', '--assets', '/assets', '--data-dir', '/data', ...query.getAll('arg')];

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: gameArguments,
  print: (text) => { log.push(text); console.log(text); },
  printErr: (text) => { log.push(text); console.warn(text); },
  // Emscripten reports the data download as "Downloading data... (done/total)".
  setStatus: (text) => {
    const bytes = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (bytes) showProgress(Number(bytes[1]) / Number(bytes[2]), 'Loading…');
  },
  preRun: [() => {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    Module.addRunDependency('stored progress');
    FS.syncfs(true, (error) => {
      if (error) console.warn('throng: no stored progress: ' + error);
      Module.removeRunDependency('stored progress');
    });
    const replay = query.get('replay');
    if (replay) {
      Module.addRunDependency('recording');
      fetch(replay).then((response) => {
        if (!response.ok) throw new Error(replay + ': ' + response.status);
        return response.text();
      }).then((text) => {
        FS.writeFile('/tmp/replay.txt', text);
        Module.arguments.push('--replay', '/tmp/replay.txt');
        Module.removeRunDependency('recording');
      }).catch((error) => {
        problem.textContent = 'Cannot load the recording: ' + error.message;
      });
    }
  }],
  onGameReady: () => {
    showProgress(1, '');
    document.getElementById('loading').classList.add('gone');
    window.throng.readyAt = performance.now();
    Module.canvas.focus();
    if (document.fullscreenEnabled) setInterval(showFullscreenButton, 250);
  },
  onAbort: (reason) => { problem.textContent = 'The game stopped: ' + reason; },
};

window.addEventListener('error', (event) => { problem.textContent = String(event.message); });

// Browsers start sound only after the player touches the page.
function startSound() {
  const audio = Module.throngAudio;
  if (audio && audio.context.state !== 'running') audio.context.resume();
}
for (const kind of ['touchstart', 'touchend', 'pointerdown', 'keydown']) {
  window.addEventListener(kind, startSound, {capture: true, passive: true});
}

// Over a level in play the button would be in the steering finger's way.
function showFullscreenButton() {
  const state = window.throng.state();
  fullscreen.classList.toggle('gone', !state || state.state === 'GAME_ACTIVE');
}

fullscreen.addEventListener('click', () => {
  const element = document.documentElement;
  const done = document.fullscreenElement ? document.exitFullscreen() : element.requestFullscreen();
  done.then(() => {
    if (document.fullscreenElement && screen.orientation && screen.orientation.lock) {
      screen.orientation.lock('portrait').catch(() => {});
    }
  }).catch(() => {});
  Module.canvas.focus();
});

window.throng = {
  readyAt: 0,
  log,
  state: () => (Module._throng_page_state ? JSON.parse(UTF8ToString(Module._throng_page_state())) : null),
};

if ('serviceWorker' in navigator && !query.has('nosw')) {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
}
