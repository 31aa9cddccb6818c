// The web build in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core over a local server on 127.0.0.1, at a phone's size. It waits
// for the menu, taps Start, steers with one finger (a second one must change
// nothing), pauses by hiding the page and continues, then plays level 1 to its
// win with the bot's recorded input, reloads and finds the progress kept, and
// loads once more offline from the service worker. The page's canvas is
// compared with the native renderer's picture of the same menu; screenshots
// of the menu, the play and the pause land in the output folder.
//
//   node browser_test.mjs PAGE_DIR NATIVE_THRONG ASSETS_DIR OUTPUT_DIR
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [pageDir, nativeThrong, assetsDir, outputDir] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(outputDir, {recursive: true});
const chromium = process.env.THRONG_CHROMIUM || '/usr/bin/chromium';
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// --- the budget: what a phone downloads, compressed
const download = ['throng.wasm', 'throng.js', 'throng.data']
    .map((name) => zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), {level: 9}).length)
    .reduce((a, b) => a + b, 0);
console.log(`budget: compressed download ${(download / 1e6).toFixed(2)} MB (wasm + js + data, gzip -9; limit 8 MB)`);
assert.ok(download <= 8e6, 'the compressed download is over 8 MB');

// --- the bot's play of level 1, recorded by the native game (540 x 960; the page scales it)
const recording = path.join(outputDir, 'level1.txt');
const nativeRun = execFileSync(nativeThrong, ['--assets', assetsDir, '--headless', '--autoplay', '--level', '1',
  '--levels', '1', '--record', recording], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
const nativeState = /^state [0-9a-f]{16}$/m.exec(nativeRun)[0];
assert.match(nativeRun, /^level 1: won/m, 'the bot did not win level 1 natively');

// --- a static server on the loopback address only
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.txt': 'text/plain',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml'};
const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  const file = url.pathname === '/level1.txt' ? recording : path.join(pageDir, path.normalize(url.pathname));
  fs.readFile(file, (error, body) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache'}).end(body);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// A loaded machine can take long to start a browser.
const browser = await puppeteer.launch({executablePath: chromium, headless: true, timeout: 120000, protocolTimeout: 240000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=user-gesture-required']});
const failures = [];
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() !== 'debug') console.log(`page: ${message.text()}`);
    if (message.type() === 'error') failures.push(`console: ${message.text()}`);
  });
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) Mobile Safari/537.36'});
  const touch = await page.createCDPSession();
  const state = () => page.evaluate(() => window.throng.state());
  const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
  // Polls a condition in the page from here: a page reloading or busy must not lose the wait.
  const until = async (what, condition, argument, timeout = 60000) => {
    const end = Date.now() + timeout;
    for (;;) {
      const met = await page.evaluate(condition, argument).catch(() => false);
      if (met) return;
      if (Date.now() > end) {
        const seen = await page.evaluate(() => ({state: window.throng && window.throng.state(),
          problem: document.getElementById('problem').textContent})).catch((error) => error.message);
        throw new Error(`waiting for ${what} for ${timeout / 1000} s; the page shows ${JSON.stringify(seen)}`);
      }
      await sleep(25);
    }
  };
  const waitFor = (wanted, timeout = 60000) => until(wanted,
      (wanted) => window.throng && window.throng.state() && window.throng.state().state === wanted, wanted, timeout);
  const frames = async (count) => {
    const start = (await state()).frames;
    await until(`${count} frames`, (end) => window.throng.state().frames >= end, start + count);
  };
  // Touch points in CSS pixels; fractions of the screen keep the positions readable.
  const at = (fx, fy, id = 0) => ({x: phone.width * fx, y: phone.height * fy, id});
  const send = (type, touchPoints) => touch.send('Input.dispatchTouchEvent', {type, touchPoints});
  const tap = async (fx, fy) => {
    await send('touchStart', [at(fx, fy)]);
    await frames(2);
    await send('touchEnd', []);
    await frames(2);
  };
  const shoot = (name) => page.screenshot({path: path.join(outputDir, name)});

  // Menu
  await page.goto(`${origin}/throng.html`);
  await waitFor('MAIN_MENU');
  const menu = await state();
  const readySeconds = (await page.evaluate(() => window.throng.readyAt)) / 1000;
  console.log(`budget: the menu shows ${readySeconds.toFixed(2)} s after the page starts loading`);
  assert.equal(menu.width, 780, 'the drawing surface follows the screen at the capped pixel ratio (2)');
  assert.equal(menu.height, 1688);
  await frames(30);
  await shoot('menu.png');

  // The same menu from the native renderer, against the page's own canvas.
  const nativeMenu = path.join(outputDir, 'menu-native.png');
  execFileSync(nativeThrong, ['--assets', assetsDir, '--screenshot', nativeMenu, '--frames', '60', '--size',
    '780x1688'], {stdio: 'ignore'});
  const comparison = await page.evaluate(async (nativePng) => {
    const pixels = async (source) => {
      const image = await createImageBitmap(await (await fetch(source)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const web = await pixels(document.getElementById('canvas').toDataURL('image/png'));
    const native = await pixels(nativePng);
    if (web.width !== native.width || web.height !== native.height) return {size: false};
    let total = 0;
    let far = 0;
    for (let i = 0; i < web.data.length; i += 4) {
      let pixel = 0;
      for (let c = 0; c < 3; ++c) pixel = Math.max(pixel, Math.abs(web.data[i + c] - native.data[i + c]));
      total += pixel;
      if (pixel > 48) ++far;
    }
    const count = web.data.length / 4;
    return {size: true, mean: total / count, far: far / count};
  }, 'data:image/png;base64,' + fs.readFileSync(nativeMenu).toString('base64'));
  console.log(`screenshot: page against native menu: mean difference ${comparison.mean?.toFixed(2)} of 255, ` +
    `${((comparison.far ?? 1) * 100).toFixed(2)} % of pixels far apart`);
  assert.ok(comparison.size, 'the page and the native renderer drew different sizes');
  // Rasterisers differ in anti-aliasing and rounding; the picture must be the same.
  assert.ok(comparison.mean < 6 && comparison.far < 0.03, 'the page draws the menu unlike the native renderer');

  // Start, with a finger; the level takes a moment to hand the crowd over.
  await tap(0.357, 0.797);
  await waitFor('GAME_ACTIVE');
  // The tap let the sound start: the context runs and the level's music and sounds reached it.
  const sound = await page.evaluate(() => ({running: Module.throngAudio && Module.throngAudio.context.state,
    clips: Module.throngAudio ? Module.throngAudio.buffers.size : 0}));
  console.log(`sound: Web Audio ${sound.running}, ${sound.clips} clip(s) uploaded`);
  assert.equal(sound.running, 'running', 'the first tap did not start the sound');
  assert.ok(sound.clips > 0, 'no sound reached Web Audio');
  await frames(10);
  await sleep(1500);

  // One finger steers forward; a second finger changes nothing.
  const before = await state();
  await send('touchStart', [at(0.5, 0.75)]);
  await frames(2);
  for (let step = 1; step <= 5; ++step) {
    await send('touchMove', [at(0.5, 0.75 - step * 0.02)]);
    await frames(1);
  }
  await send('touchStart', [at(0.5, 0.65), at(0.9, 0.3, 1)]);
  await send('touchMove', [at(0.5, 0.65), at(0.1, 0.9, 1)]);
  await frames(25);
  await shoot('play.png');
  await send('touchEnd', [at(0.5, 0.65)]);
  await send('touchEnd', []);
  const steered = await state();
  console.log(`play: the team moved from z ${before.teamZ} to ${steered.teamZ}, x ${before.teamX} to ${steered.teamX}`);
  assert.ok(steered.teamZ > before.teamZ + 0.5, 'dragging up did not run the crowd forward');
  assert.ok(Math.abs(steered.teamX - before.teamX) < 1.5, 'the second finger steered the crowd sideways');

  // Hiding the page pauses the level, as losing the window's focus does.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitFor('GAME_PAUSE');
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await frames(30);
  const paused = await state();
  assert.equal(paused.state, 'GAME_PAUSE', 'showing the page again must not continue by itself');
  await shoot('pause.png');
  await frames(30);
  const later = await state();
  assert.deepEqual([later.team, later.teamX, later.teamZ], [paused.team, paused.teamX, paused.teamZ],
                   'the crowd moved while paused');
  await tap(0.5, 0.578);  // Continue
  await waitFor('GAME_ACTIVE');
  const playing = await state();
  const started = Date.now();
  await sleep(3000);
  const rate = ((await state()).frames - playing.frames) / ((Date.now() - started) / 1000);
  console.log(`budget: in headless Chromium (software WebGL) at 780x1688: ${rate.toFixed(1)} frames a second, ` +
    `${playing.frameMs.toFixed(2)} ms of game code and GL calls a frame`);

  // Level 1 to its win with the bot's recorded input, at one CSS pixel per pixel for speed.
  await page.setViewport({...phone, deviceScaleFactor: 1});
  await page.goto(`${origin}/throng.html?replay=/level1.txt`);
  await until('the end of the recording',
      () => window.throng && window.throng.log.some((line) => line.startsWith('throng: the page run ended')),
      undefined, 240000);
  // The page prints the state line when the recording ends, as a headless run does.
  const pageState = await page.evaluate(() => {
    const log = window.throng.log;
    return log[log.findIndex((line) => line.startsWith('throng: the page run ended')) + 1];
  });
  const replayed = await state();
  console.log(`replay: level 1 in the page ends with ${pageState}, native with ${nativeState}; ` +
    `then level ${replayed.level}, money ${replayed.money}`);
  assert.equal(pageState, nativeState, 'the page played the recording to another end than the native game');
  assert.equal(replayed.level, 2, 'the win did not move on to level 2');
  assert.equal(replayed.money, Number(/^level 1: won, .*money (\d+)/m.exec(nativeRun)[1]), 'the win banked other money');
  // The win's progress reaches IndexedDB before the page goes.
  await until('the copy to IndexedDB', () => !Module.throngStorageBusy, undefined, 10000);

  await page.goto(`${origin}/throng.html`);
  await waitFor('MAIN_MENU');
  const reloaded = await state();
  assert.equal(reloaded.level, 2, 'the progress was not kept across a reload');
  assert.equal(reloaded.money, replayed.money, 'the banked money was not kept across a reload');

  // Offline: the service worker serves every file.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload();
  await waitFor('MAIN_MENU');
  assert.equal((await state()).level, 2);
  console.log('offline: the page loads from its service worker and keeps the progress');
  await page.setOfflineMode(false);
} finally {
  await browser.close();
  server.close();
}
assert.deepEqual(failures, [], 'the page reported errors');
console.log('browser test: passed');
