// The page's files as they come over the network (index.html loads this before velkaron-page.js).
// velkaron-site.js lists this build's files (scripts/pack-web.py): the program (velkaron.js and
// velkaron.wasm) and the data in packs, each compressed with gzip, which the browser decodes
// itself (DecompressionStream), so a plain static server that compresses nothing sends them
// small. Every file is asked for with the build's version (?v=...), so a page never mixes two
// builds' files, in the browser's cache or in the service worker's (sw.js).
//
// First what start-up needs: the program (its wasm compiled as it comes) and the first pack (the common pictures, the effects,
// the texts, the tracks' MIDI files and the font); the game starts once they are in. Then, one
// after the other in the order play needs them, the packs of the stages' sheets and of the
// tracks' renderings, each put into the game's files as a whole between two frames. A frame
// that may open a file still on its way waits for it (src/web/page.cpp), and the page shows the
// wait. Progress is shown as bytes and the time left.
'use strict';

var velkaronLoad = (function () {
  var site = VELKARON_SITE;
  var status = document.getElementById('status');
  var startedAt = performance.now();
  var sizes = {}, received = {};
  site.code.forEach(function (c) { sizes[c.file] = c.bytes; });
  site.packs.forEach(function (p) { sizes[p.file] = p.bytes; });
  var firstFiles = site.code.map(function (c) { return c.file; }).concat([site.packs[0].file]);
  var later = site.packs.slice(1);
  var started = false;  // the game runs
  var allIn = false;  // every pack is in the game's files
  var waiting = false;  // a frame of the game waits for a file
  var waitingFor = null;  // the pack it is in
  var ready = null;  // resolves once the game's file system is there
  var readyNow = new Promise(function (ok) { ready = ok; });

  function mb(n) { return (n / 1048576).toFixed(1); }

  // The sound's Web Audio context, made now, while the files come, rather than by SDL in the
  // middle of the game's start-up: making one takes a tenth of a second and more in some browsers.
  // SDL takes it (Module.SDL2.audioContext); the browser lets it sound from the player's first
  // key, click or touch.
  var audio = null;
  try {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (Context) audio = new Context();
  } catch (e) {
    console.warn('velkaron: no sound (' + e.message + ')');
  }
  if (audio) {
    ['keydown', 'mousedown', 'touchstart', 'touchend'].forEach(function (type) {
      document.addEventListener(type, function () { if (audio.state === 'suspended') audio.resume(); }, true);
    });
  }

  // "1.2 of 2.3 MB, about 2 s left" over the given files.
  function progressText(files, since) {
    var got = 0, all = 0;
    files.forEach(function (f) { got += Math.min(received[f] || 0, sizes[f]); all += sizes[f]; });
    var text = mb(got) + ' of ' + mb(all) + ' MB';
    var seconds = (performance.now() - since) / 1000, rate = got / Math.max(seconds, 0.05);
    if (got > 0 && got < all) text += ', about ' + Math.max(1, Math.ceil((all - got) / rate)) + ' s left';
    return text;
  }

  function showProgress() {
    if (!started) {
      status.textContent = 'Loading VELKARON… ' + progressText(firstFiles, startedAt);
      status.style.display = 'block';
    } else if (waiting) {
      status.textContent = 'Loading the next part of the game…' +
        (waitingFor ? ' ' + progressText([waitingFor.file], waitingFor.since) : '');
      status.style.display = 'block';
    }
  }

  // One file of the site as a Response of its decompressed bytes, decompressed as they come and
  // counted (the compressed bytes) for the progress shown.
  function fetchFile(file) {
    received[file] = 0;
    later.forEach(function (p) { if (p.file === file) p.since = performance.now(); });
    return fetch(file + '?v=' + site.version).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      var n = 0;
      var counted = r.body.pipeThrough(new TransformStream({
        transform: function (chunk, out) {
          n += chunk.length;
          received[file] = n;
          showProgress();
          out.enqueue(chunk);
        },
      }));
      // A server that sent it with Content-Encoding: gzip had the browser decode it already.
      var plain = r.headers.get('Content-Encoding') ? counted : counted.pipeThrough(new DecompressionStream('gzip'));
      var type = /\.wasm\.gz$/.test(file) ? 'application/wasm' : 'application/octet-stream';
      return new Response(plain, { headers: { 'Content-Type': type } });
    });
  }

  function bytesOf(response) {
    return response.arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }

  // A file fetched and taken (`take`: the Response to what is wanted of it); again after a
  // failure (a dropped line), waiting longer each time, up to 10 s.
  function fetchAgainAndAgain(file, take) {
    var wait = 1000;
    function attempt() {
      return fetchFile(file).then(take).catch(function (e) {
        console.warn('velkaron: ' + file + ' did not come (' + e.message + '); trying again in ' + wait / 1000 + ' s');
        return new Promise(function (ok) { setTimeout(ok, wait); }).then(function () {
          wait = Math.min(10000, 2 * wait);
          return attempt();
        });
      });
    }
    return attempt();
  }

  // A pack: the length of its index, the index ([path, bytes] ...), the files' bytes.
  function unpack(bytes) {
    var length = new DataView(bytes.buffer, bytes.byteOffset, 4).getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    var at = 4 + length;
    return index.map(function (entry) {
      var file = { path: entry[0], bytes: bytes.subarray(at, at + entry[1]) };
      at += entry[1];
      return file;
    });
  }

  function install(files) {
    files.forEach(function (f) {
      FS.mkdirTree(f.path.substring(0, f.path.lastIndexOf('/')));
      FS.writeFile(f.path, f.bytes, { canOwn: true });  // the pack's bytes, not a copy
    });
  }

  // The program and the first pack at once; the wasm compiles as it comes.
  var code = {};
  code['velkaron.js.gz'] = fetchAgainAndAgain('velkaron.js.gz', bytesOf);
  code['velkaron.wasm.gz'] = fetchAgainAndAgain('velkaron.wasm.gz', function (response) {
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
  });
  var compiled = code['velkaron.wasm.gz'];
  var firstPack = fetchAgainAndAgain(site.packs[0].file, bytesOf).then(unpack);

  // The packs after the title, one at a time in their order, each put in as a whole.
  function fetchLater() {
    var chain = Promise.resolve();
    later.forEach(function (pack) {
      chain = chain.then(function () { return fetchAgainAndAgain(pack.file, bytesOf); }).then(function (bytes) {
        return readyNow.then(function () {
          install(unpack(bytes));
          pack.arrived = true;
        });
      });
    });
    return chain.then(function () {
      return readyNow.then(function () {
        Module._velkaron_files_in();
        allIn = true;
      });
    });
  }
  Promise.all([firstPack].concat(Object.keys(code).map(function (k) { return code[k]; }))).then(function () {
    return fetchLater();
  }).then(function () {
    // Once every file is in, the service worker keeps the site for a visit without the network.
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('velkaron: the page cannot be kept for offline play: ' + e.message);
      });
    }
  });

  return {
    // Every pack is in (the checks ask).
    allIn: function () { return allIn; },
    // The program's JavaScript, started once it is in (it calls Module.preRun, then main).
    startProgram: function () {
      if (audio) Module.SDL2 = { audioContext: audio };
      code['velkaron.js.gz'].then(function (bytes) {
        var script = document.createElement('script');
        script.src = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
        document.body.appendChild(script);
      });
    },
    // Module.instantiateWasm: the module from the decompressed bytes.
    instantiate: function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (e) {
        Module.onAbort('the program cannot start: ' + e.message);
      });
      return {};
    },
    // In Module.preRun: the first pack into the file system before main runs.
    installFirst: function () {
      Module.addRunDependency('velkaron-first-pack');
      firstPack.then(function (files) {
        install(files);
        ready();
        Module.removeRunDependency('velkaron-first-pack');
      });
    },
    // The game runs: the loading message goes.
    started: function () {
      started = true;
      if (!waiting) status.style.display = 'none';
    },
    // From the game: a frame waits for `path` (a game path or a path of the file system), or
    // waits no more ('').
    waiting: function (path) {
      waiting = !!path;
      if (!waiting) {
        waitingFor = null;
        status.style.display = 'none';
        return;
      }
      var full = path.charAt(0) === '/' ? path : '/share/velkaron/' + path.replace(/\\/g, '/');
      waitingFor = later.filter(function (p) { return !p.arrived && p.paths.indexOf(full) >= 0; })[0] || null;
      showProgress();
    },
  };
})();
