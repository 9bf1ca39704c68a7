// The page around the game's WebAssembly module: it loads the record from IndexedDB, runs the fixed
// 1/45 s steps from the display's frame callback, paints each frame's draw list on the canvas, turns
// touches and the browser's back action into the game's input, and plays the game's sounds.
'use strict';
(() => {
  const SCREEN_W = 720;
  const SCREEN_H = 1280;
  const FONT = 'Nanum';
  // A character no file of the font holds is drawn in the browser's own font.
  const FONTS = `${FONT}, sans-serif`;
  const BAR = 'rgb(12,12,16)';
  const KEPT_REPLAYS = 20;  // as many as the desktop keeps in its data folder
  // The running battle, kept as it goes so that a page the browser drops leaves it to be resumed: a
  // page that closes may not finish an IndexedDB write, while localStorage is written at once. Its
  // start is written once, its inputs a few at a time, each batch under a key of its own, so that a
  // touch writes only what it added; a small note says how far it has run and whether it is over.
  const RUN = 'quellmark.running.';
  const RUN_START = `${RUN}start`;  // { battle, kept, head: its replay file without inputs }
  const RUN_AT = `${RUN}at`;  // { battle, chunks, frames, over }
  // + 1, 2, ...: { battle, inputs }
  const RUNNING_OLD = 'quellmark.runningBattle';  // earlier pages kept the whole replay so far here

  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const status = document.getElementById('status');
  const statusText = document.getElementById('statusText');
  const progressBar = document.querySelector('#progress > div');
  const field = document.getElementById('field');
  const safe = document.getElementById('safe');
  // The build's files by their hashed names, with their sizes and the font's files by character.
  const ASSETS = JSON.parse(document.getElementById('assets').textContent);
  // A phone held sideways: the page asks for it upright and the game waits (index.html shows it).
  const sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 600px)');

  let running = false;  // the game has started: touches, keys and the record's buttons reach it

  // The page's own texts, in the browser's language as the game's are.
  const TEXTS = {
    English: {
      exportRecord: 'Export record', importRecord: 'Import record', exportReplay: 'Export replay',
      export: 'Export', leftRunning: ' (left running)', noBattles: 'No battle has been played here yet.',
      loading: 'Loading…', notStarted: 'The game could not start.', notLoaded: 'The game could not be loaded.',
      notImported: 'The record was not imported: ', game: 'Quellmark', nickname: 'Nickname',
      turn: 'Turn the phone upright to play.', elsewhere: 'The game is open in another tab.', playHere: 'Play here',
      waitingForTab: 'Waiting for the other tab to store the game…', ok: 'OK',
      play: 'Play', backToGame: 'Back to the game', noReplay: 'This replay is not kept here.',
      resumeQuestion: 'A battle was left running. Resume it where it stopped?', resume: 'Resume',
      keepBattle: 'No, keep its replay', resuming: 'Resuming the battle…',
      // Why an import was refused, in this language: the game's own reason.
      why: (reason) => reason,
    },
    Korean: {
      exportRecord: '기록 내보내기', importRecord: '기록 가져오기', exportReplay: '리플레이 내보내기',
      export: '내보내기', leftRunning: ' (진행 중 종료)', noBattles: '아직 이곳에서 한 전투가 없습니다.',
      loading: '불러오는 중…', notStarted: '게임을 시작할 수 없습니다.', notLoaded: '게임을 불러올 수 없습니다.',
      notImported: '기록을 가져오지 못했습니다: ', game: '퀠마크', nickname: '닉네임',
      turn: '휴대폰을 세로로 돌려 주세요.', elsewhere: '게임이 다른 탭에서 열려 있습니다.', playHere: '여기서 하기',
      waitingForTab: '다른 탭이 게임을 저장하기를 기다리는 중…', ok: '확인',
      play: '재생', backToGame: '게임으로 돌아가기', noReplay: '이 리플레이는 여기에 보관되어 있지 않습니다.',
      resumeQuestion: '진행 중이던 전투가 있습니다. 멈춘 곳에서 이어서 하시겠습니까?', resume: '이어하기',
      keepBattle: '아니요, 리플레이로 보관', resuming: '전투를 이어가는 중…',
      why: (reason) => {
        if (reason.startsWith('the file is not JSON')) return '파일이 JSON이 아닙니다';
        if (reason.startsWith('the file must hold') || reason.startsWith('unknown member') || reason.startsWith('"keys"') ||
            reason.startsWith('"damaged"')) return '이 게임이 내보낸 기록 파일이 아닙니다';
        if (reason.startsWith('unknown key')) return '이 게임에 없는 기록 키가 있습니다';
        if (reason.includes('player record')) return '지금은 기록을 저장할 수 없습니다';
        return '기록의 값이 이 게임의 범위에 맞지 않습니다';
      },
    },
  };
  // The browser's language until the game runs, then the game's (its options' switch may change it).
  let text = TEXTS[language()];
  let spoken = null;
  function speak(name) {
    if (name === spoken || !TEXTS[name]) return;
    spoken = name;
    text = TEXTS[name];
    document.documentElement.lang = name === 'Korean' ? 'ko' : 'en';
    document.getElementById('export').textContent = text.exportRecord;
    document.getElementById('import').textContent = text.importRecord;
    document.getElementById('exportReplay').textContent = text.exportReplay;
    canvas.setAttribute('aria-label', text.game);
    field.setAttribute('aria-label', text.nickname);
    document.getElementById('turn').textContent = text.turn;
    document.getElementById('elsewhereText').textContent = text.elsewhere;
    document.getElementById('playHere').textContent = text.playHere;
    document.getElementById('messageOk').textContent = text.ok;
  }
  speak(language());
  statusText.textContent = text.loading;

  function fail(message) {
    statusText.textContent = message;
    status.style.display = 'flex';
    document.getElementById('progress').hidden = true;
    console.error(message);
  }

  // --- strings in and out of the module ---
  function withString(text, use) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(size);
    Module.stringToUTF8(text, at, size);
    try { return use(at); } finally { Module._free(at); }
  }
  function textAt(at) { return at === 0 ? null : Module.UTF8ToString(at); }

  // Over plain HTTP too, where crypto.randomUUID is missing.
  function newBattleId() {
    return Array.from(crypto.getRandomValues(new Uint8Array(16)), (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // --- the player record: one IndexedDB database, rows by key and this browser's digest key ---
  const storage = {
    db: null,
    pending: 0,
    open() {
      return new Promise((resolve, reject) => {
        // Version 2 adds the kept battles' replays beside the record; the record's stores stay as they were.
        const request = indexedDB.open('quellmark', 2);
        request.onupgradeneeded = () => {
          const db = request.result;
          if (!db.objectStoreNames.contains('rows')) db.createObjectStore('rows', { keyPath: 'key' });
          if (!db.objectStoreNames.contains('meta')) db.createObjectStore('meta');
          if (!db.objectStoreNames.contains('replays')) db.createObjectStore('replays', { autoIncrement: true });
        };
        request.onsuccess = () => { this.db = request.result; resolve(); };
        request.onerror = () => reject(request.error);
      });
    },
    // The digest key (made on first use) and every stored row.
    load() {
      return new Promise((resolve, reject) => {
        const tx = this.db.transaction(['rows', 'meta'], 'readwrite', { durability: 'strict' });
        const meta = tx.objectStore('meta');
        let key = null;
        let rows = [];
        meta.get('digest.key').onsuccess = (event) => {
          key = event.target.result;
          if (typeof key !== 'string' || !/^[0-9a-f]{64}$/.test(key)) {
            // A key of the wrong shape is kept aside; the rows it signed read as defaults.
            if (key !== undefined) meta.put(key, `digest.key.corrupt-${new Date().toISOString()}`);
            const bytes = crypto.getRandomValues(new Uint8Array(32));
            key = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
            meta.put(key, 'digest.key');
          }
        };
        tx.objectStore('rows').getAll().onsuccess = (event) => { rows = event.target.result; };
        tx.oncomplete = () => resolve({ key, rows });
        tx.onerror = () => reject(tx.error);
      });
    },
    // One batch of rows in one transaction; the game steps again once it is on disk. A batch the
    // browser refuses (no room, a broken store) tells the game, which says that nothing is saved and
    // sells nothing; its rows are tried again until they are stored, each unless written since.
    unstored: new Map(),  // key -> row of a batch that failed
    sent: new Map(),  // key -> the number of the last batch that wrote it
    batches: 0,
    retry: null,
    store(json) {
      this.storeRows(JSON.parse(json));
    },
    storeRows(rows) {
      const batch = ++this.batches;
      for (const row of rows) {
        this.unstored.delete(row.key);
        this.sent.set(row.key, batch);
      }
      this.pending++;
      let settled = false;
      const failed = (error) => {
        if (settled) return;
        settled = true;
        this.pending--;
        for (const row of rows) if (this.sent.get(row.key) === batch) this.unstored.set(row.key, row);
        const why = String(error ?? 'the browser did not store it');
        console.warn(`Player record: could not store ${rows.map((r) => r.key).join(', ')}: ${why}`);
        if (running) withString(why, (at) => Module._qm_record_stored(0, at));
        if (this.retry === null) this.retry = setTimeout(() => this.tryAgain(), 2000);
      };
      let tx = null;
      try {
        tx = this.db.transaction('rows', 'readwrite', { durability: 'strict' });
        const store = tx.objectStore('rows');
        tx.oncomplete = () => {
          if (settled) return;
          settled = true;
          this.pending--;
          if (this.unstored.size === 0 && running) withString('', (at) => Module._qm_record_stored(1, at));
        };
        tx.onabort = () => failed(tx.error);
        // A row of kind 0 is one the game took away.
        for (const row of rows) (row.kind === 0 ? store.delete(row.key) : store.put(row));
      } catch (error) {
        // Nothing of a batch that could not be written whole is kept.
        try { tx?.abort(); } catch { /* already over */ }
        failed(error);
      }
    },
    tryAgain() {
      this.retry = null;
      if (this.unstored.size > 0 && this.db !== null && running) this.storeRows([...this.unstored.values()]);
    },
    // A battle's replay, kept with the last KEPT_REPLAYS before it; older ones go. Resolves once
    // stored (or not: it warns).
    add(value) {
      this.pending++;
      return new Promise((resolve) => {
        const tx = this.db.transaction('replays', 'readwrite');
        const store = tx.objectStore('replays');
        store.add(value);
        store.getAllKeys().onsuccess = (event) => {
          const keys = event.target.result;
          for (const key of keys.slice(0, Math.max(0, keys.length - KEPT_REPLAYS))) store.delete(key);
        };
        tx.oncomplete = () => { this.pending--; resolve(true); };
        tx.onabort = () => {
          this.pending--;
          console.warn(`Cannot keep the battle's replay: ${tx.error}`);
          resolve(false);
        };
      });
    },
    // Each battle has an id of its own, so that its running copy and its kept one are known as one.
    battle: null,
    chunks: 0,  // of the running battle's inputs, in the store
    setItem(key, value) {
      try {
        localStorage.setItem(key, value);
      } catch (error) {
        console.warn(`Cannot keep the running battle: ${error}`);
      }
    },
    runningKeys() {
      const keys = [];
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        if (key === RUNNING_OLD || key.startsWith(RUN)) keys.push(key);
      }
      return keys;
    },
    // A battle begins: its start, once (the head is the module's JSON, stored as it is).
    runningStart(head) {
      this.dropRunning();
      this.battle = newBattleId();
      this.chunks = 0;
      this.setItem(RUN_START, `{"battle":"${this.battle}","kept":"${new Date().toISOString()}","head":${head}}`);
      this.setItem(RUN_AT, JSON.stringify({ battle: this.battle, chunks: 0, frames: 0, over: false }));
    },
    // Its inputs since the last call, as the module's JSON list, and how far it has run.
    runningAppend(inputs, frames, over) {
      if (this.battle === null) return;
      if (inputs !== '[]') this.setItem(`${RUN}${++this.chunks}`, `{"battle":"${this.battle}","inputs":${inputs}}`);
      this.setItem(RUN_AT, JSON.stringify({ battle: this.battle, chunks: this.chunks, frames, over }));
    },
    // What is stored of a battle left running, as { battle, kept, json (a whole replay file), frames,
    // over, chunks, old }: null for nothing, undefined for what cannot be read.
    readRunning() {
      try {
        const old = localStorage.getItem(RUNNING_OLD);
        if (old !== null) {
          const left = JSON.parse(old);
          if (!left || typeof left.battle !== 'string' || typeof left.json !== 'string') return undefined;
          const frames = JSON.parse(left.json).frames;
          return { battle: left.battle, kept: left.kept, json: left.json, frames, over: left.finished === true, chunks: 0, old: true };
        }
        const start = JSON.parse(localStorage.getItem(RUN_START));
        if (start === null) return localStorage.getItem(RUN_AT) === null ? null : undefined;
        const { battle, kept, head } = start;
        if (typeof battle !== 'string' || !head || typeof head !== 'object') return undefined;
        // The batches as far as they run unbroken: a kill between two writes leaves the last one out.
        const inputs = [];
        let chunks = 0;
        const parsed = (raw) => { try { return JSON.parse(raw); } catch { return null; } };
        for (let raw; (raw = localStorage.getItem(`${RUN}${chunks + 1}`)) !== null; chunks++) {
          const chunk = parsed(raw);
          if (!chunk || chunk.battle !== battle || !Array.isArray(chunk.inputs)) break;
          inputs.push(...chunk.inputs);
        }
        // A damaged note loses how far the battle ran after its last touch, not the battle.
        const at = parsed(localStorage.getItem(RUN_AT));
        const noted = at && at.battle === battle ? at : {};
        const last = inputs.length ? inputs[inputs.length - 1].f : 0;
        const frames = Math.max(Number.isInteger(noted.frames) ? noted.frames : 0, Number.isInteger(last) ? last : 0);
        const json = `${JSON.stringify({ ...head, inputs, frames })}\n`;
        return { battle, kept, json, frames, over: noted.over === true, chunks, old: false };
      } catch {
        return undefined;
      }
    },
    // Takes the running copy away, when it is of that battle (or of none that can be read).
    dropRunning(battle) {
      if (battle !== undefined) {
        let stored;
        try {
          stored = JSON.parse(localStorage.getItem(RUNNING_OLD) ?? localStorage.getItem(RUN_START));
        } catch { /* unreadable: not another battle's */ }
        if (stored && typeof stored.battle === 'string' && stored.battle !== battle) return;
      }
      try {
        for (const key of this.runningKeys()) localStorage.removeItem(key);
      } catch (error) {
        console.warn(`Cannot clear the running battle: ${error}`);
      }
    },
    // A finished battle: kept with the others, then its running copy goes. Until then the copy,
    // marked over at its result, stands for it.
    async keepReplay(json) {
      const battle = this.battle ?? newBattleId();
      this.battle = null;
      if (await this.add({ kept: new Date().toISOString(), json, battle })) this.dropRunning(battle);
    },
    // At start: a battle left running when the page last closed, to be offered for resuming. One
    // that is over, or already kept, joins the kept ones once and is not offered.
    async takeLeftOver() {
      const left = this.readRunning();
      if (left === null) return null;
      if (!left) {
        console.warn('A damaged copy of a running battle was dropped.');
        this.dropRunning();
        return null;
      }
      const kept = await this.replays();
      if (kept.some((r) => r.battle === left.battle)) {
        this.dropRunning(left.battle);
        return null;
      }
      if (!left.over) return left;
      await this.keepLeftOver(left);
      return null;
    },
    // A battle left running and not resumed is kept as it stands ("left running").
    async keepLeftOver(left) {
      const kept = typeof left.kept === 'string' ? left.kept : new Date().toISOString();
      if (await this.add({ kept, json: left.json, battle: left.battle, unfinished: !left.over })) this.dropRunning(left.battle);
    },
    // A battle resumed goes on in the store where it stopped; an earlier page's whole copy is
    // written in today's form first.
    resumeRunning(left) {
      this.battle = left.battle;
      this.chunks = left.chunks;
      if (!left.old) return;
      const { inputs, frames, ...head } = JSON.parse(left.json);
      const kept = typeof left.kept === 'string' ? left.kept : new Date().toISOString();
      this.setItem(RUN_START, JSON.stringify({ battle: left.battle, kept, head: { ...head, inputs: [], frames: 0 } }));
      this.setItem(`${RUN}1`, JSON.stringify({ battle: left.battle, inputs }));
      this.setItem(RUN_AT, JSON.stringify({ battle: left.battle, chunks: 1, frames, over: false }));
      this.chunks = 1;
      try { localStorage.removeItem(RUNNING_OLD); } catch (error) { console.warn(`Cannot clear the running battle: ${error}`); }
    },
    // The kept replays, oldest first: [{ id, kept, json, battle, unfinished }]. An entry that is not a
    // replay (damaged, or of another program) is passed over.
    replays() {
      return new Promise((resolve, reject) => {
        const tx = this.db.transaction('replays', 'readonly');
        const store = tx.objectStore('replays');
        let keys = [];
        let values = [];
        store.getAllKeys().onsuccess = (event) => { keys = event.target.result; };
        store.getAll().onsuccess = (event) => { values = event.target.result; };
        tx.oncomplete = () => resolve(values.map((v, i) => ({ id: keys[i], v }))
          .filter(({ v }) => v !== null && typeof v === 'object' && typeof v.json === 'string')
          .map(({ id, v }) => ({
            id, kept: typeof v.kept === 'string' ? v.kept : '', json: v.json, battle: v.battle, unfinished: v.unfinished === true,
          })));
        tx.onerror = () => reject(tx.error);
      });
    },
    settled() {
      return new Promise((resolve) => {
        const check = () => (this.pending === 0 ? resolve() : setTimeout(check, 10));
        check();
      });
    },
  };

  // --- sound: a voice per game sound source, started only once a touch has unlocked audio ---
  const audio = {
    context: null,
    buffers: new Map(),
    voices: new Map(),  // voice -> { clip, volume, loop, source, gain }
    unlock() {
      if (this.context) { if (this.context.state === 'suspended') this.context.resume(); return; }
      this.context = new AudioContext();
      // What was asked before the first touch: the tune that loops goes on, one-off sounds are past.
      for (const [voice, v] of [...this.voices]) {
        if (v.loop) this.play(voice, v.clip, v.volume, true); else this.voices.delete(voice);
      }
    },
    buffer(clip) {
      let buffer = this.buffers.get(clip);
      if (buffer) return buffer;
      const countAt = Module._malloc(4);
      const samplesAt = withString(clip, (name) => Module._qm_clip(name, countAt));
      const count = Module.HEAPU32[countAt >> 2];
      Module._free(countAt);
      buffer = this.context.createBuffer(1, Math.max(count, 1), Module._qm_clip_rate());
      const data = buffer.getChannelData(0);
      const samples = Module.HEAP16.subarray(samplesAt >> 1, (samplesAt >> 1) + count);
      for (let i = 0; i < count; i++) data[i] = samples[i] / 32768;
      this.buffers.set(clip, buffer);
      return buffer;
    },
    play(voice, clip, volume, loop) {
      this.stop(voice);
      const v = { clip, volume, loop, source: null, gain: null };
      this.voices.set(voice, v);
      if (!this.context) return;
      v.source = this.context.createBufferSource();
      v.source.buffer = this.buffer(clip);
      v.source.loop = loop;
      v.gain = this.context.createGain();
      v.gain.gain.value = volume;
      v.source.connect(v.gain).connect(this.context.destination);
      v.source.onended = () => { if (this.voices.get(voice) === v) this.voices.delete(voice); };
      v.source.start();
    },
    stop(voice) {
      const v = this.voices.get(voice);
      if (!v) return;
      this.voices.delete(voice);
      if (v.source) { v.source.onended = null; v.source.stop(); }
    },
    volume(voice, volume) {
      const v = this.voices.get(voice);
      if (!v) return;
      v.volume = volume;
      if (v.gain && v.gain.gain.value !== volume) v.gain.gain.value = volume;
    },
  };

  // --- the Nanum font: the game's own characters load before the title, the rest file by file as a
  // text needs them (a typed or stored nickname); until one has loaded its characters are drawn in the
  // browser's font ---
  const fonts = {
    faces: [],  // [{ face, from: [code points], to: [...] }] of the further files
    known: new Set(),  // code points of the first file, and those whose file was asked for
    asked: new Set(),  // the further files asked for
    changed: false,  // a file came in since the last painting
    parse(ranges) {
      const from = [], to = [];
      for (const part of ranges.split(',')) {
        const [a, b] = part.slice(2).split('-').map((h) => parseInt(h, 16));
        from.push(a);
        to.push(b ?? a);
      }
      return { from, to };
    },
    // The first file, fetched with the module; the others are only named here.
    async start(bytes) {
      const [first, ...more] = ASSETS.fonts;
      const face = new FontFace(FONT, bytes, { unicodeRange: first.ranges });
      document.fonts.add(await face.load());
      const { from, to } = this.parse(first.ranges);
      from.forEach((a, i) => { for (let c = a; c <= to[i]; c++) this.known.add(c); });
      for (const { file, ranges } of more) {
        const further = new FontFace(FONT, `url(${file})`, { unicodeRange: ranges });
        document.fonts.add(further);
        this.faces.push({ face: further, ...this.parse(ranges) });
      }
    },
    // Starts loading whatever files `text` needs beyond the first.
    need(text) {
      for (const ch of text) {
        const c = ch.codePointAt(0);
        if (c < 0x80 || this.known.has(c)) continue;
        this.known.add(c);
        const found = this.faces.find(({ from, to }) => {
          let lo = 0, hi = from.length - 1;
          while (lo <= hi) {
            const mid = (lo + hi) >> 1;
            if (c < from[mid]) hi = mid - 1; else if (c > to[mid]) lo = mid + 1; else return true;
          }
          return false;
        });
        if (!found || this.asked.has(found)) continue;
        this.asked.add(found);
        found.face.load().then(() => { this.changed = true; })
          .catch((error) => console.warn(`A file of the font did not load: ${error}`));
      }
    },
  };

  // --- text sizes in the served Nanum font ---
  const measure = document.createElement('canvas').getContext('2d');
  const metrics = new Map();  // pixels -> { ascent, height }
  function fontMetrics(pixels) {
    let m = metrics.get(pixels);
    if (!m) {
      measure.font = `${pixels}px ${FONTS}`;
      const t = measure.measureText('Hg');
      m = { ascent: Math.ceil(t.fontBoundingBoxAscent), height: Math.ceil(t.fontBoundingBoxAscent + t.fontBoundingBoxDescent) };
      metrics.set(pixels, m);
    }
    return m;
  }

  // --- painting one frame's draw list (app/draw/DrawList.h) ---
  const layout = { scale: 1, left: 0, top: 0, dpr: 1 };
  const colours = new Map();
  function colour(u8, at) {
    const key = (u8[at] << 24 | u8[at + 1] << 16 | u8[at + 2] << 8 | u8[at + 3]) >>> 0;
    let css = colours.get(key);
    if (css === undefined) {
      css = `rgba(${u8[at]},${u8[at + 1]},${u8[at + 2]},${u8[at + 3] / 255})`;
      if (colours.size > 4096) colours.clear();
      colours.set(key, css);
    }
    return css;
  }
  function sameColour(u8, a, b) {
    return u8[a] === u8[b] && u8[a + 1] === u8[b + 1] && u8[a + 2] === u8[b + 2] && u8[a + 3] === u8[b + 3];
  }
  function shade(u8, topAt, bottomAt, y0, y1) {
    if (sameColour(u8, topAt, bottomAt) || y1 <= y0) return colour(u8, topAt);
    const g = ctx.createLinearGradient(0, y0, 0, y1);
    g.addColorStop(0, colour(u8, topAt));
    g.addColorStop(1, colour(u8, bottomAt));
    return g;
  }
  const decoder = new TextDecoder();

  let drawLayout = null;  // the draw list's offsets and kinds, from the module at start
  // How far an item reaches out of the game's screen on a canvas of another shape: a rectangle that
  // spans the screen's width and meets its top or bottom edge goes on to the canvas's edge there (a
  // scene's sky, its ground, a window's dimming), and one that spans its height likewise sideways.
  // The reach in canvas pixels [x0, y0, x1, y1], or null for an item that stays inside.
  const reach = [0, 0, 0, 0];
  function reachOut(u32, f32, at, vertices, X, Y, w, h) {
    const { item: I, vertex: V, kinds: K } = drawLayout;
    const kind = u32[(at + I.kind) >> 2];
    let minX, minY, maxX, maxY;
    if (kind === K.roundRect) {
      minX = f32[(at + I.x) >> 2]; minY = f32[(at + I.y) >> 2];
      maxX = minX + f32[(at + I.w) >> 2]; maxY = minY + f32[(at + I.h) >> 2];
    } else if (kind === K.polygon && u32[(at + I.count) >> 2] === 4) {
      minX = Infinity; minY = Infinity; maxX = -Infinity; maxY = -Infinity;
      for (let k = 0; k < 4; k++) {
        const v = vertices + (u32[(at + I.first) >> 2] + k) * V.size;
        const vx = f32[(v + V.x) >> 2], vy = f32[(v + V.y) >> 2];
        minX = Math.min(minX, vx); maxX = Math.max(maxX, vx);
        minY = Math.min(minY, vy); maxY = Math.max(maxY, vy);
      }
    } else {
      return null;
    }
    const wide = minX <= 0.5 && maxX >= SCREEN_W - 0.5;
    const tall = minY <= 0.5 && maxY >= SCREEN_H - 0.5;
    if (!wide && !tall) return null;
    reach[0] = tall && minX <= 0.5 ? 0 : X(minX);
    reach[1] = wide && minY <= 0.5 ? 0 : Y(minY);
    reach[2] = tall && maxX >= SCREEN_W - 0.5 ? w : X(maxX);
    reach[3] = wide && maxY >= SCREEN_H - 0.5 ? h : Y(maxY);
    return reach;
  }

  // The game's screen keeps its shape inside the safe area (clear of a notch, round corners and the
  // home bar), as large as fits; the space around it shows the game's background.
  function place(w, h, dpr) {
    const area = safe.getBoundingClientRect();
    const sx = Math.round(area.left * dpr), sy = Math.round(area.top * dpr);
    const sw = Math.max(1, Math.min(w - sx, Math.round(area.width * dpr)));
    const sh = Math.max(1, Math.min(h - sy, Math.round(area.height * dpr)));
    const scale = Math.min(sw / SCREEN_W, sh / SCREEN_H);
    // At whole pixels, so that no seam shows between the screen and what reaches out of it.
    return { scale, left: Math.round(sx + (sw - SCREEN_W * scale) / 2), top: Math.round(sy + (sh - SCREEN_H * scale) / 2), dpr };
  }

  function paint() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    Object.assign(layout, place(w, h, dpr));
    const { scale, left, top } = layout;
    fonts.changed = false;

    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = BAR;
    ctx.fillRect(0, 0, w, h);
    // The draw list's layout comes from the C++ (app/draw/DrawListLayout.h, read once at start).
    const { frame: F, item: I, vertex: V, kinds: K } = drawLayout;
    const view = Module._qm_frame(scale) >> 2;
    const u32 = Module.HEAPU32;
    const f32 = Module.HEAPF32;
    const u8 = Module.HEAPU8;
    const ppu = f32[view + F.pixelsPerUnit];
    const items = u32[view + F.items];
    const count = u32[view + F.itemCount];
    const vertices = u32[view + F.vertices];
    const text = u32[view + F.text];

    const X = (x) => left + x * ppu;
    const Y = (y) => top + y * ppu;
    // Around the game's screen: what reaches out of it, in its order, out to the canvas's edges.
    const gw = SCREEN_W * scale, gh = SCREEN_H * scale;
    if (left > 0 || top > 0 || left + gw < w || top + gh < h) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(0, 0, w, h);
      ctx.rect(left, top, gw, gh);
      ctx.clip('evenodd');
      for (let i = 0; i < count; i++) {
        const at = items + i * I.size;
        const r = reachOut(u32, f32, at, vertices, X, Y, w, h);
        if (r === null) continue;
        if (u32[(at + I.kind) >> 2] === K.roundRect) {
          const ry = f32[(at + I.y) >> 2];
          ctx.fillStyle = shade(u8, at + I.color, at + I.bottom, Y(ry), Y(ry + f32[(at + I.h) >> 2]));
        } else {
          let topAt = 0, bottomAt = 0, minY = Infinity, maxY = -Infinity;
          for (let k = 0; k < 4; k++) {
            const v = vertices + (u32[(at + I.first) >> 2] + k) * V.size;
            const vy = Y(f32[(v + V.y) >> 2]);
            if (vy < minY) { minY = vy; topAt = v + V.color; }
            if (vy > maxY) { maxY = vy; bottomAt = v + V.color; }
          }
          ctx.fillStyle = shade(u8, topAt, bottomAt, minY, maxY);
        }
        ctx.fillRect(r[0], r[1], r[2] - r[0], r[3] - r[1]);
      }
      ctx.restore();
    }

    ctx.save();
    ctx.beginPath();
    ctx.rect(left, top, gw, gh);
    ctx.clip();
    for (let i = 0; i < count; i++) {
      const at = items + i * I.size;
      const kind = u32[(at + I.kind) >> 2];
      const x = f32[(at + I.x) >> 2], y = f32[(at + I.y) >> 2], iw = f32[(at + I.w) >> 2], ih = f32[(at + I.h) >> 2];
      const radius = f32[(at + I.radius) >> 2], thickness = f32[(at + I.thickness) >> 2];
      const first = u32[(at + I.first) >> 2], n = u32[(at + I.count) >> 2];
      switch (kind) {
        case K.polygon: {  // polygon, shaded from its topmost to its bottommost vertex
          if (n < 3) break;
          let topAt = 0, bottomAt = 0, minY = Infinity, maxY = -Infinity;
          ctx.beginPath();
          for (let k = 0; k < n; k++) {
            const v = vertices + (first + k) * V.size;
            const vx = X(f32[(v + V.x) >> 2]), vy = Y(f32[(v + V.y) >> 2]);
            if (k === 0) ctx.moveTo(vx, vy); else ctx.lineTo(vx, vy);
            if (vy < minY) { minY = vy; topAt = v + V.color; }
            if (vy > maxY) { maxY = vy; bottomAt = v + V.color; }
          }
          ctx.closePath();
          ctx.fillStyle = shade(u8, topAt, bottomAt, minY, maxY);
          ctx.fill();
          break;
        }
        case K.roundRect: {  // round rectangle
          const rx = X(x), ry = Y(y), rw = iw * ppu, rh = ih * ppu;
          ctx.beginPath();
          ctx.roundRect(rx, ry, rw, rh, Math.min(radius * ppu, rw / 2, rh / 2));
          ctx.fillStyle = shade(u8, at + I.color, at + I.bottom, ry, ry + rh);
          ctx.fill();
          break;
        }
        case K.circle:  // circle
          ctx.beginPath();
          ctx.arc(X(x), Y(y), Math.max(0, radius * ppu), 0, Math.PI * 2);
          ctx.fillStyle = colour(u8, at + I.color);
          ctx.fill();
          break;
        case K.ring: {  // ring
          const t = Math.max(1, thickness * ppu);
          ctx.beginPath();
          ctx.arc(X(x), Y(y), Math.max(0, radius * ppu - t / 2), 0, Math.PI * 2);
          ctx.lineWidth = t;
          ctx.strokeStyle = colour(u8, at + I.color);
          ctx.stroke();
          break;
        }
        case K.text: {  // one line of text at whole pixels, its upper half in one colour, its lower in another
          const pixels = Math.round(radius * ppu);
          if (pixels <= 0) break;
          const m = fontMetrics(pixels);
          const tx = Math.round(left) + Math.round(x * ppu);
          const ty = Math.round(top) + Math.round(y * ppu);
          ctx.font = `${pixels}px ${FONTS}`;
          if (sameColour(u8, at + I.color, at + I.bottom)) {
            ctx.fillStyle = colour(u8, at + I.color);
          } else {
            const g = ctx.createLinearGradient(0, ty, 0, ty + m.height);
            g.addColorStop(0, colour(u8, at + I.color));
            g.addColorStop(0.5, colour(u8, at + I.color));
            g.addColorStop(0.5, colour(u8, at + I.bottom));
            g.addColorStop(1, colour(u8, at + I.bottom));
            ctx.fillStyle = g;
          }
          const line = decoder.decode(u8.subarray(text + first, text + first + n));
          fonts.need(line);
          ctx.fillText(line, tx, ty + m.ascent);
          break;
        }
        default:
          break;
      }
    }
    ctx.restore();
  }

  // --- touches, in virtual screen points (origin bottom-left, y up) ---
  function toScreen(event) {
    const rect = canvas.getBoundingClientRect();
    const px = (event.clientX - rect.left) * layout.dpr;
    const py = (event.clientY - rect.top) * layout.dpr;
    return [(px - layout.left) / layout.scale, SCREEN_H - (py - layout.top) / layout.scale];
  }
  let pressed = null;
  let historyArmed = false;
  function armBack() {
    // An entry of our own, so the browser's back action comes to the game instead of leaving it.
    if (historyArmed) return;
    historyArmed = true;
    history.pushState({ quellmark: 'game' }, '');
  }
  canvas.addEventListener('pointerdown', (event) => {
    if (!running || !event.isPrimary || pressed !== null) return;
    event.preventDefault();
    audio.unlock();
    armBack();
    pressed = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    Module._qm_pointer(0, ...toScreen(event));
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerId !== pressed) return;
    event.preventDefault();
    Module._qm_pointer(1, ...toScreen(event));
  });
  const release = (event) => {
    if (event.pointerId !== pressed) return;
    event.preventDefault();
    pressed = null;
    Module._qm_pointer(2, ...toScreen(event));
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('popstate', () => {
    if (!running) return;
    Module._qm_back();
    window.quellmark.backs++;
    historyArmed = false;
    armBack();
  });
  // A hidden page steps no frames; its tune is silent until it is shown again.
  document.addEventListener('visibilitychange', () => {
    if (!audio.context) return;
    if (document.hidden) audio.context.suspend(); else audio.context.resume();
  });
  // F11 switches the page to the browser's full screen and back, as it does the window; where a page
  // may not (a phone's browser without it), the browser's own F11 stays.
  function fullScreen(event) {
    const root = document.documentElement;
    if (!root.requestFullscreen || event.repeat) return;
    event.preventDefault();
    const done = document.fullscreenElement ? document.exitFullscreen() : root.requestFullscreen({ navigationUI: 'hide' });
    done.catch((error) => console.warn(`No full screen: ${error}`));
  }
  // A keyboard has the window's keys: Escape is the back key, Space pauses, S steps the speed, D
  // shows the damage meter and F11 is full screen (the battle's pause cover lists them).
  const KEYS = { ' ': 'space', s: 's', d: 'd' };
  window.addEventListener('keydown', (event) => {
    if (event.key === 'F11' && !event.ctrlKey && !event.metaKey && !event.altKey) { fullScreen(event); return; }
    if (!running || document.activeElement === field || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === 'Escape') { Module._qm_back(); return; }
    const name = KEYS[event.key.toLowerCase()];
    if (name === undefined || event.repeat) return;
    // Space would otherwise press whichever page button was last clicked.
    event.preventDefault();
    withString(name, (at) => Module._qm_key(at));
  });

  // --- the game's text field, typed into through a real input box (a phone's keyboard needs one) ---
  let fieldShown = false;
  let fieldLimit = 0;  // the most characters the game keeps of the shown field, 0 for any number
  // What the game keeps of a text: a box's own limit counts UTF-16 units, the game characters.
  function keptOf(value) {
    if (fieldLimit <= 0) return value;
    const characters = Array.from(value);
    return characters.length > fieldLimit ? characters.slice(0, fieldLimit).join('') : value;
  }
  const fieldRect = { at: 0 };
  function syncField() {
    if (!fieldRect.at) fieldRect.at = Module._malloc(20);
    const value = textAt(Module._qm_text_field(fieldRect.at));
    if (value === null) {
      if (fieldShown) { field.style.display = 'none'; field.blur(); fieldShown = false; }
      return;
    }
    // Over the game's own field, so that what lies around it stays in reach of a finger.
    const f = fieldRect.at >> 2;
    const [x, y, w, h] = [Module.HEAPF32[f], Module.HEAPF32[f + 1], Module.HEAPF32[f + 2], Module.HEAPF32[f + 3]];
    const { left, top, scale, dpr } = layout;
    Object.assign(field.style, {
      left: `${(left + (x - w / 2) * scale) / dpr}px`, top: `${(top + (SCREEN_H - y - h / 2) * scale) / dpr}px`,
      width: `${(w * scale) / dpr}px`, height: `${(h * scale) / dpr}px`, fontSize: `${(h * 0.4 * scale) / dpr}px`,
    });
    if (!fieldShown) {
      fieldLimit = Module.HEAPF32[f + 4];
      if (fieldLimit > 0) field.maxLength = fieldLimit; else field.removeAttribute('maxlength');
      field.value = value;
      field.style.display = 'block';
      field.focus();
      fieldShown = true;
    }
  }
  field.addEventListener('input', (event) => {
    // The box stops at the game's limit, so nothing typed is cut silently later; a word still being
    // composed (Korean) is cut once it is done.
    if (!event.isComposing && keptOf(field.value) !== field.value) field.value = keptOf(field.value);
    fonts.need(field.value);
    withString(field.value, (at) => Module._qm_text_set(at, 0));
  });
  field.addEventListener('compositionend', () => {
    if (keptOf(field.value) === field.value) return;
    field.value = keptOf(field.value);
    withString(field.value, (at) => Module._qm_text_set(at, 0));
  });
  field.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') withString(field.value, (at) => Module._qm_text_set(at, 1));
  });

  // --- export and import of the record, as `record export` writes it ---
  document.getElementById('export').addEventListener('click', () => {
    if (!running) return;
    download(textAt(Module._qm_record_export()), 'quellmark-record.json');
  });
  function download(text, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  // The kept battles' replays, newest first, each a file for `quellmark replay FILE` on a desktop:
  // kept here, sent nowhere.
  const replayList = document.getElementById('replayList');
  let replayLinks = [];
  function closeReplays() {
    replayList.hidden = true;
    for (const href of replayLinks) URL.revokeObjectURL(href);
    replayLinks = [];
    replayList.replaceChildren();
  }
  function when(iso) {
    const date = new Date(iso);
    return Number.isNaN(date.getTime()) ? '?' : date.toLocaleString();
  }
  document.getElementById('exportReplay').addEventListener('click', async () => {
    if (!running) return;
    if (!replayList.hidden) { closeReplays(); return; }
    await storage.settled();
    const kept = await storage.replays();
    closeReplays();
    if (kept.length === 0) replayList.append(Object.assign(document.createElement('li'), { textContent: text.noBattles }));
    for (const replay of kept.reverse()) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([replay.json], { type: 'application/json' }));
      link.download = `quellmark-replay-${String(replay.id).padStart(6, '0')}.json`;
      link.textContent = text.export;
      replayLinks.push(link.href);
      const time = document.createElement('span');
      time.textContent = `${when(replay.kept)}${replay.unfinished ? text.leftRunning : ''}`;
      // Played here: the page opens again on that battle alone, over no record.
      const play = Object.assign(document.createElement('a'), { href: `?replay=${encodeURIComponent(replay.id)}`, textContent: text.play });
      item.append(time, play, link);
      replayList.append(item);
    }
    replayList.hidden = false;
  });
  // A word from the page in the game's own style, kept until the player closes it.
  const message = document.getElementById('message');
  function showMessage(said) {
    document.getElementById('messageText').textContent = said;
    message.hidden = false;
  }
  document.getElementById('messageOk').addEventListener('click', () => { message.hidden = true; });
  const importFile = document.getElementById('importFile');
  document.getElementById('import').addEventListener('click', () => { if (running) importFile.click(); });
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    importFile.value = '';
    if (!file || !running) return;
    const error = withString(await file.text(), (at) => textAt(Module._qm_record_import(at)));
    if (error) { showMessage(`${text.notImported}${text.why(error)}`); return; }
    await storage.settled();
    location.reload();
  });

  // --- the display's frames: the due steps (the game session's clock, app/session/FrameClock.h), then the painting ---
  let held = false;  // a test steps the game itself
  const frameMs = [];  // each display frame: [milliseconds in all, milliseconds in steps, steps run]
  function frame(now) {
    if (given) return;  // another tab plays now
    const began = performance.now();
    // A write of the record is on disk before the game goes on (the game asks storagePending); a
    // phone held sideways waits.
    const ran = held || sideways.matches ? 0 : Module._qm_run_due(now);
    const stepped = performance.now();
    // The picture changes only with a step (or a new size): a faster display repaints nothing.
    const dpr = window.devicePixelRatio || 1;
    const resized = canvas.width !== Math.round(canvas.clientWidth * dpr) || canvas.height !== Math.round(canvas.clientHeight * dpr);
    if (ran > 0 || resized || held || fonts.changed) paint();
    syncField();
    // Quitting leaves the page the way the player came in.
    if (Module._qm_quit_requested()) history.go(historyArmed ? -2 : -1);
    frameMs.push([performance.now() - began, stepped - began, ran]);
    if (frameMs.length > 100000) frameMs.splice(0, 50000);
    requestAnimationFrame(frame);
  }

  // --- a battle left running: offered again, played again from its start up to where it stopped ---
  function askResume() {
    return new Promise((resolve) => {
      const box = document.createElement('div');
      box.id = 'resumePrompt';
      box.setAttribute('role', 'dialog');
      box.setAttribute('aria-modal', 'true');
      Object.assign(box.style, {
        position: 'fixed', left: '50%', top: '50%', transform: 'translate(-50%, -50%)', width: 'min(86vw, 360px)',
        boxSizing: 'border-box', padding: '20px', background: '#1c1c2a', color: '#f0f0f4', border: '2px solid #6a7bd0',
        borderRadius: '12px', font: `17px ${FONTS}`, textAlign: 'center', zIndex: 10,
      });
      const question = Object.assign(document.createElement('p'), { textContent: text.resumeQuestion });
      question.style.margin = '0 0 16px';
      const answer = (id, label, yes) => {
        const button = Object.assign(document.createElement('button'), { id, type: 'button', textContent: label });
        Object.assign(button.style, {
          display: 'block', width: '100%', minHeight: '48px', margin: '8px 0 0', font: `17px ${FONTS}`,
          borderRadius: '8px', border: 'none', background: yes ? '#4c5fc0' : '#3a3a4a', color: '#ffffff',
        });
        button.addEventListener('click', () => { box.remove(); resolve(yes); });
        return button;
      };
      box.append(question, answer('resumeBattle', text.resume, true), answer('keepBattle', text.keepBattle, false));
      document.body.append(box);
    });
  }
  // Played headless in slices of a few milliseconds, so the page still shows how far it has come.
  async function offerResume(left) {
    paint();
    if (!(await askResume())) {
      await storage.keepLeftOver(left);
      return;
    }
    if (!withString(left.json, (at) => Module._qm_resume(at))) {
      await storage.keepLeftOver(left);
      return;
    }
    storage.resumeRunning(left);
    statusText.textContent = text.resuming;
    progressBar.style.width = '0%';
    status.style.display = 'flex';
    for (;;) {
      const began = performance.now();
      let remaining;
      do remaining = Module._qm_resume_run(45); while (remaining > 0 && storage.pending === 0 && performance.now() - began < 12);
      if (remaining === 0) break;
      const share = Math.floor(100 * (1 - remaining / Math.max(1, left.frames)));
      statusText.textContent = `${text.resuming} ${share}%`;
      progressBar.style.width = `${share}%`;
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    status.style.display = 'none';
    window.quellmark.resumed++;
  }

  // --- start-up ---
  function language() {
    const names = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    return (names[0] || '').toLowerCase().startsWith('ko') ? 'Korean' : 'English';
  }
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  // --- loading: the module's code and its WebAssembly and the font's first file, all at once, with
  // the share of their bytes that has come so far (the sizes are the build's, before any compression
  // the server may add) ---
  const loading = {
    got: new Map(),
    total: ASSETS.script.size + ASSETS.wasm.size + ASSETS.fonts[0].size,
    add(file, bytes) {
      this.got.set(file, bytes);
      let sum = 0;
      for (const n of this.got.values()) sum += n;
      const share = Math.min(100, Math.floor((sum * 100) / this.total));
      progressBar.style.width = `${share}%`;
      statusText.textContent = `${text.loading} ${share}%`;
    },
  };
  async function fetchBytes(file) {
    const response = await fetch(file);
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got += value.length;
      loading.add(file, got);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return bytes;
  }
  const wasmBytes = fetchBytes(ASSETS.wasm.file);
  const fontBytes = fetchBytes(ASSETS.fonts[0].file);
  wasmBytes.catch(() => fail(text.notLoaded));
  fontBytes.catch(() => fail(text.notLoaded));

  // The player's stored nickname, so that its characters' font files come at once.
  function storedNickname(rows) {
    const row = rows.find((r) => r && r.key === 'PLAYER_NICKNAME' && typeof r.value === 'string');
    const hex = row ? row.value.match(/[0-9a-f]{2}/g) : null;
    return hex ? new TextDecoder().decode(new Uint8Array(hex.map((h) => parseInt(h, 16)))) : '';
  }

  // --- one tab plays: the record has one owner. A tab that opens while another plays says so and
  // offers to play here; the playing tab then stops, stores everything it has, and only then lets
  // the record go (a Web Lock, which a closed or crashed tab drops; where a page has none, over plain
  // HTTP, the tabs agree over a broadcast channel) ---
  const OWNER_LOCK = 'quellmark.record';
  const PLAY_HERE = 'quellmark.playHere';  // a tab that gave the game away takes it back after a reload
  const elsewhere = document.getElementById('elsewhere');
  const tabs = {
    channel: 'BroadcastChannel' in window ? new BroadcastChannel('quellmark.tabs') : null,
    owning: false,
    letGo: null,  // ends the held lock
    // Whether this tab has the record now, without waiting for it.
    async take() {
      if (navigator.locks) {
        return new Promise((resolve) => {
          navigator.locks.request(OWNER_LOCK, { ifAvailable: true }, (lock) => {
            if (!lock) { resolve(false); return undefined; }
            return this.hold(resolve);
          }).catch(() => resolve(false));
        });
      }
      if (!this.channel) return this.owned();
      // Without locks: the tab that plays answers; none answering, this one plays.
      const answered = await this.ask('who', 'owner', 300);
      return answered ? false : this.owned();
    },
    // Asks the tab that plays to hand the record over, and waits until it has.
    async claim() {
      this.channel?.postMessage({ type: 'handover' });
      if (navigator.locks) {
        return new Promise((resolve) => {
          navigator.locks.request(OWNER_LOCK, (lock) => this.hold(resolve)).catch(() => resolve(false));
        });
      }
      if (!this.channel) return this.owned();
      // It says when it is done; a tab that never answers is not there.
      await this.ask(null, 'released', 10_000);
      return this.owned();
    },
    hold(resolve) {
      this.owning = true;
      resolve(true);
      return new Promise((done) => { this.letGo = done; });
    },
    owned() {
      this.owning = true;
      return true;
    },
    // Posts `question` (if any) and waits up to `ms` for a message of type `answer`.
    ask(question, answer, ms) {
      return new Promise((resolve) => {
        const heard = (event) => {
          if (event.data?.type !== answer) return;
          this.channel.removeEventListener('message', heard);
          clearTimeout(timer);
          resolve(true);
        };
        const timer = setTimeout(() => { this.channel.removeEventListener('message', heard); resolve(false); }, ms);
        this.channel.addEventListener('message', heard);
        if (question) this.channel.postMessage({ type: question });
      });
    },
    // Another tab asked for the game: this one stops, stores what it has and lets the record go.
    async handOver() {
      if (!this.owning) return;
      this.owning = false;
      running = false;
      given = true;
      showElsewhere();
      await storage.settled();
      storage.db?.close();
      if (this.letGo) this.letGo(); else this.channel?.postMessage({ type: 'released' });
    },
  };
  tabs.channel?.addEventListener('message', (event) => {
    if (event.data?.type === 'who' && tabs.owning && !navigator.locks) tabs.channel.postMessage({ type: 'owner' });
    if (event.data?.type === 'handover') tabs.handOver();
  });
  let given = false;  // this tab played and handed the game to another
  function showElsewhere() {
    status.style.display = 'none';
    field.style.display = 'none';
    elsewhere.hidden = false;
  }
  document.getElementById('playHere').addEventListener('click', async () => {
    // A tab that played has its game where it stopped: it starts again from the record.
    if (given) {
      sessionStorage.setItem(PLAY_HERE, '1');
      location.reload();
      return;
    }
    elsewhere.hidden = true;
    status.style.display = 'flex';
    statusText.textContent = text.waitingForTab;
    if (await tabs.claim()) begin();
  });
  // A tab that waits starts by itself once the other has gone, when it is looked at again.
  document.addEventListener('visibilitychange', async () => {
    if (document.hidden || tabs.owning || given || elsewhere.hidden) return;
    if (await tabs.take()) { elsewhere.hidden = true; begin(); }
  });

  // The module is there: the font's first file, then the record once this tab has it.
  async function start() {
    try {
      await fonts.start(await fontBytes);
    } catch (error) {
      fail(`${text.notStarted} ${error}`);
      return;
    }
    const claim = sessionStorage.getItem(PLAY_HERE) === '1';
    sessionStorage.removeItem(PLAY_HERE);
    if (claim) statusText.textContent = text.waitingForTab;
    if (claim ? await tabs.claim() : await tabs.take()) begin(); else showElsewhere();
  }

  // A kept battle played again on the page (?replay=ID): its own session over a record in memory, so
  // nothing of the player's record is read or written and nothing is kept again; touches do not
  // reach it. A way back to the game stays on the screen.
  async function watch(id) {
    await storage.open();
    const replay = (await storage.replays()).find((r) => String(r.id) === id);
    const back = Object.assign(document.createElement('a'), { id: 'backToGame', href: location.pathname, textContent: text.backToGame });
    Object.assign(back.style, {
      position: 'fixed', left: '50%', bottom: '12px', transform: 'translateX(-50%)', padding: '12px 18px', zIndex: 10,
      background: '#1c1c2a', color: '#ffffff', border: '2px solid #6a7bd0', borderRadius: '8px', font: `16px ${FONTS}`,
    });
    document.body.append(back);
    if (!replay || !withString(replay.json, (at) => Module._qm_watch_replay(at))) {
      fail(text.noReplay);
      resolveReady();
      return;
    }
    drawLayout = JSON.parse(textAt(Module._qm_draw_layout()));
    if (typeof Module._qm_test_advance === 'function') {
      Object.assign(window.quellmark, {
        hold: () => { held = true; },
        advance: (frames) => { Module._qm_test_advance(frames); paint(); },
        probe: (path) => JSON.parse(withString(path, (at) => textAt(Module._qm_test_probe(at)))),
      });
    }
    status.style.display = 'none';
    requestAnimationFrame(frame);
    resolveReady();
  }

  async function begin() {
    const watched = new URLSearchParams(location.search).get('replay');
    if (watched !== null) {
      try { await watch(watched); } catch (error) { fail(`${text.notStarted} ${error}`); }
      return;
    }
    try {
      await storage.open();
      // A store that cannot be read keeps no battle, but stops no game.
      const left = await storage.takeLeftOver().catch((error) => {
        console.warn(`A battle left running was not kept: ${error}`);
        return null;
      });
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      const { key, rows } = await storage.load();
      fonts.need(storedNickname(rows));
      // ?seed=N replays the same draws (for tests and bug reports); else every run is new.
      const asked = new URLSearchParams(location.search).get('seed');
      const seed = asked !== null && /^\d+$/.test(asked) ? Number(asked) >>> 0 : crypto.getRandomValues(new Uint32Array(1))[0];
      const started = withString(key, (k) => withString(JSON.stringify(rows), (r) =>
        withString(language(), (l) => Module._qm_start(k, r, l, seed))));
      if (!started) { fail(text.notStarted); return; }
      drawLayout = JSON.parse(textAt(Module._qm_draw_layout()));
      // The page the browser tests play has their hooks in its module (app/web/test/); the page
      // that ships has none.
      if (typeof Module._qm_test_advance === 'function') {
        Object.assign(window.quellmark, {
          // The game steps only when a test says (advance), so that a seed gives the same run.
          hold: () => { held = true; },
          release: () => { held = false; },
          // Runs that many steps at once (the test's fast-forward), then paints.
          advance: (frames) => { Module._qm_test_advance(frames); paint(); },
          // What the screen shows, as a person would see it.
          probe: (path) => JSON.parse(withString(path, (at) => textAt(Module._qm_test_probe(at)))),
        });
      }
      status.style.display = 'none';
      // Asked in the game's language, as its options have it.
      if (left) speak(withString(language(), (at) => textAt(Module._qm_language(at))));
      if (left) await offerResume(left);
      running = true;
      // The page's own texts follow the game's language, whichever the options' switch chose.
      const follow = () => { if (running) speak(withString(language(), (at) => textAt(Module._qm_language(at)))); };
      follow();
      setInterval(follow, 500);
      requestAnimationFrame(frame);
      resolveReady();
    } catch (error) {
      fail(`${text.notStarted} ${error}`);
    }
  }

  window.Module = {
    page: {
      storeRows: (json) => storage.store(json),
      storagePending: () => storage.pending,
      keepReplay: (json) => { storage.keepReplay(json); },
      runningStart: (head) => storage.runningStart(head),
      runningAppend: (inputs, frames, over) => storage.runningAppend(inputs, frames, over),
      audio,
      textWidth: (text, pixels) => {
        measure.font = `${pixels}px ${FONTS}`;
        return Math.ceil(measure.measureText(text).width);
      },
      fontHeight: (pixels) => fontMetrics(pixels).height,
      lineSkip: (pixels) => fontMetrics(pixels).height,
    },
    print: (line) => console.log(line),
    // The game's log: errors are errors, the rest is for whoever looks.
    printErr: (line) => {
      if (line.startsWith('[error]')) console.error(line);
      else if (line.startsWith('[warning]')) console.warn(line);
      else console.log(line);
    },
    // The module's WebAssembly comes from the page's own fetch, which counts its bytes.
    instantiateWasm: (imports, done) => {
      wasmBytes.then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then(({ instance, module }) => done(instance, module))
        .catch((error) => fail(`${text.notLoaded} ${error}`));
      return {};
    },
    onRuntimeInitialized: start,
  };

  // For the page's own test and for measuring: what the screen shows, and the frames' cost.
  window.quellmark = {
    ready,
    frameMs,
    layout,
    backs: 0,  // back actions seen
    resumed: 0,  // battles resumed
    exportRecord: () => textAt(Module._qm_record_export()),
    storagePending: () => storage.pending,
    replays: () => storage.replays(),
    // What is sounding: the audio's state, the clips of the voices that play and their volumes.
    sound: () => ({
      state: audio.context ? audio.context.state : 'locked',
      clips: [...audio.voices.values()].filter((v) => v.source).map((v) => v.clip),
      volumes: Object.fromEntries([...audio.voices.values()].filter((v) => v.source).map((v) => [v.clip, v.gain.gain.value])),
    }),
  };

  if ('serviceWorker' in navigator) {
    // A new build is looked for at each start, in the background: the next start opens it.
    navigator.serviceWorker.register('sw.js').then((registration) => registration.update())
      .catch((error) => console.warn(`No offline copy: ${error}`));
  }
  const script = document.createElement('script');
  script.src = ASSETS.script.file;
  script.onload = () => loading.add(ASSETS.script.file, ASSETS.script.size);
  script.onerror = () => fail(text.notLoaded);
  document.body.appendChild(script);
})();
