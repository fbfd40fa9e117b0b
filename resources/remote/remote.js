// The remote's pages, control (index.html) and clock only (view.html): the count-down as Tarvik
// tells it over its WebSocket, drawn from its end's time so that the page never drifts, and on the
// control page the keys that send Tarvik its commands.
"use strict";

(function () {
  const control = document.body.dataset.page === "control";
  const $ = (id) => document.getElementById(id);

  // The token lives in the link's fragment only: a fragment is never sent in a request line, a
  // log or a Referer. It goes to the server as a header and as the socket's first message.
  let token = decodeURIComponent(location.hash.slice(1));

  // Tarvik's clock less the phone's, in milliseconds. Each state says Tarvik's `now` when it was
  // sent; it arrives a little later, so the largest recent difference is the closest (a late
  // message only makes it smaller). Samples older than half a minute are forgotten, so that a
  // phone's clock set meanwhile is followed.
  const samples = [];
  function clockOffset() {
    let best = null;
    for (const s of samples) best = best === null || s.offset > best ? s.offset : best;
    return best === null ? 0 : best;
  }
  function addSample(serverNow, sentAt, receivedAt) {
    const here = sentAt === undefined ? receivedAt : (sentAt + receivedAt) / 2;
    samples.push({ at: receivedAt, offset: serverNow - here });
    while (samples.length > 1 && (receivedAt - samples[0].at > 30000 || samples.length > 40)) samples.shift();
  }

  let state = null;
  let socket = null;
  let retry = null;
  let retryDelay = 500;
  let stopped = false; // the link no longer works: nothing is retried
  let connected = false;

  const pad = (n) => String(n).padStart(2, "0");
  function clockText(seconds) {
    const h = Math.floor(seconds / 3600);
    const m = Math.floor((seconds % 3600) / 60);
    return pad(h) + ":" + pad(m) + ":" + pad(seconds % 60);
  }
  function timeOfDay(ms) {
    const d = new Date(ms);
    return pad(d.getHours()) + ":" + pad(d.getMinutes());
  }
  // The stage's colour as CSS: "#RRGGBB" as it is, a number as Windows' 0x00BBGGRR.
  function cssColour(c) {
    if (typeof c === "string" && /^#[0-9a-fA-F]{6}$/.test(c)) return c;
    if (typeof c === "number") {
      const r = c & 255, g = (c >> 8) & 255, b = (c >> 16) & 255;
      return "rgb(" + r + "," + g + "," + b + ")";
    }
    return "#ffffff";
  }

  // Seconds still to go, or counted over, as the window shows them at this moment.
  function shown() {
    if (!state) return null;
    const now = Date.now() + clockOffset();
    if (state.ends_at != null && state.phase === "running") {
      const left = Math.ceil((state.ends_at - now) / 1000);
      return left > 0 ? { left: left } : { end: true };
    }
    if (state.ends_at != null && state.phase === "over") {
      const over = Math.floor((now - state.ends_at) / 1000);
      return over >= 1 ? { over: over } : { end: true };
    }
    if (state.phase === "over" || state.phase === "ended") return { text: state.text };
    return { left: state.remaining };
  }

  const phaseNames = { full: "未开始", running: "计时中", paused: "已暂停", over: "超时" };

  let lastDigits = "";
  function draw() {
    if (!state) return;
    const s = shown();
    let text;
    if (s.text !== undefined) text = s.text;
    else if (s.end) text = "时间到了";
    else if (s.over !== undefined) text = "-" + clockText(s.over);
    else text = clockText(s.left);
    if (text !== lastDigits) {
      lastDigits = text;
      const digits = $("digits");
      digits.textContent = text;
      digits.classList.toggle("words", !/^-?[0-9:]+$/.test(text));
      digits.classList.toggle("long", text.length > 9);
    }
    drawRows();
  }

  function frame() {
    draw();
    requestAnimationFrame(frame);
  }
  // Browsers stop animation frames in a page that is not shown; a slower timer keeps the digits
  // right for the moment it is shown again.
  setInterval(draw, 100);

  function drawRows() {
    const table = $("rows");
    const rows = state && Array.isArray(state.rows) ? state.rows : [];
    table.hidden = rows.length === 0;
    if (!rows.length) return;
    const body = table.tBodies[0];
    while (body.rows.length > rows.length) body.deleteRow(-1);
    while (body.rows.length < rows.length) {
      const tr = body.insertRow();
      for (let i = 0; i < 3; i++) tr.insertCell();
    }
    const now = Date.now() + clockOffset();
    rows.forEach((row, i) => {
      const tr = body.rows[i];
      let left = row.remaining;
      if (state.phase === "running" && row.ends_at != null) left = Math.max(0, Math.ceil((row.ends_at - now) / 1000));
      const ended = row.ended || (state.phase === "running" && left === 0);
      setCell(tr.cells[0], row.name);
      setCell(tr.cells[1], row.ends_at != null ? timeOfDay(row.ends_at) : "—");
      setCell(tr.cells[2], ended ? "已结束" : clockText(left));
      tr.classList.toggle("ended", ended);
    });
  }
  function setCell(cell, text) {
    if (cell.textContent !== text) cell.textContent = text;
  }

  // A new state from Tarvik: everything that does not count by itself.
  function apply(next, sentAt, receivedAt) {
    addSample(next.now, sentAt, receivedAt);
    state = next;
    $("title").textContent = next.title || "";
    $("title").hidden = !next.title;
    const colour = cssColour(next.colour);
    $("band").style.backgroundColor = colour;
    $("band2").style.backgroundColor = colour;
    $("phase").textContent = phaseNames[next.phase] || "";
    document.body.dataset.phase = next.phase;
    if (control) {
      const running = next.phase === "running" || next.phase === "over";
      const toggle = $("toggle");
      toggle.textContent = running ? "暂停" : "开始";
      toggle.classList.toggle("pause", running);
      const locked = !!next.exam_under_way;
      $("reset").disabled = locked;
      $("set").disabled = locked;
      $("minutes").disabled = locked;
      // A duration of whole minutes is shown in the field; another is said beside it.
      const minutes = $("minutes");
      if (document.activeElement !== minutes) {
        minutes.value = next.duration % 60 === 0 ? next.duration / 60 : "";
        minutes.placeholder = clockText(next.duration);
      }
    }
    draw();
  }

  function say(id, text) {
    $(id).textContent = text;
  }
  function status(text) {
    const el = $("status");
    el.textContent = text;
    el.classList.toggle("shown", !!text);
  }

  // The link no longer holds a working token: said, and nothing more is tried.
  function refused(code) {
    stopped = true;
    if (socket) socket.close();
    status(code === 403 ? "此链接只能查看" : "链接已失效，请重新扫码");
    document.body.classList.add("refused");
  }

  function connect() {
    if (stopped) return;
    retry = null;
    const sentAt = Date.now();
    fetch("/api/v1/state", { headers: { Authorization: "Bearer " + token }, cache: "no-store" })
      .then((response) => {
        if (response.status === 401 || response.status === 403) return refused(response.status);
        if (!response.ok) throw new Error(String(response.status));
        return response.json().then((next) => {
          apply(next, sentAt, Date.now());
          openSocket();
        });
      })
      .catch(lost);
  }

  function openSocket() {
    if (stopped) return;
    const ws = new WebSocket((location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/api/v1/events");
    socket = ws;
    ws.onopen = () => ws.send(token);
    ws.onmessage = (event) => {
      let next;
      try {
        next = JSON.parse(event.data);
      } catch (e) {
        return;
      }
      if (!connected) {
        connected = true;
        retryDelay = 500;
        status("");
        document.body.classList.remove("offline");
      }
      apply(next, undefined, Date.now());
    };
    ws.onclose = (event) => {
      if (socket !== ws) return;
      socket = null;
      // Closed for its token (new tokens were made): the state's answer says which.
      lost(event.code);
    };
  }

  function lost() {
    connected = false;
    if (stopped || retry) return;
    status("正在重新连接…");
    document.body.classList.add("offline");
    retry = setTimeout(connect, retryDelay);
    retryDelay = Math.min(retryDelay * 2, 4000);
  }

  // A page shown again, or a network back: at once rather than at the next retry.
  function soon() {
    if (stopped || connected || !retry) return;
    clearTimeout(retry);
    retry = null;
    connect();
  }
  window.addEventListener("online", soon);
  document.addEventListener("visibilitychange", () => {
    if (!document.hidden) soon();
  });

  // A command: the answer is the new state, shown at once.
  function command(name, body) {
    if (stopped) return;
    const headers = { Authorization: "Bearer " + token };
    const init = { method: "POST", headers: headers, cache: "no-store" };
    if (body !== undefined) {
      headers["Content-Type"] = "application/json";
      init.body = JSON.stringify(body);
    }
    say("notice", "");
    const sentAt = Date.now();
    fetch("/api/v1/" + name, init)
      .then((response) => {
        if (response.status === 401 || response.status === 403) return refused(response.status);
        if (response.status === 409) return say("notice", "考试进行中：重置和设定时长请在电脑上操作");
        if (!response.ok) return say("notice", "未能执行（" + response.status + "）");
        return response.json().then((next) => apply(next, sentAt, Date.now()));
      })
      .catch(() => say("notice", "未能发送，请检查网络"));
  }

  function wireKeys() {
    $("toggle").addEventListener("click", () => {
      command($("toggle").textContent === "暂停" ? "pause" : "start");
    });
    $("plus").addEventListener("click", () => command("plus"));
    $("minus").addEventListener("click", () => command("minus"));
    // Reset asks for a second tap within three seconds, against a tap in a pocket.
    const reset = $("reset");
    let armed = null;
    reset.addEventListener("click", () => {
      if (armed) {
        clearTimeout(armed);
        armed = null;
        reset.textContent = "重置";
        reset.classList.remove("armed");
        command("reset");
        return;
      }
      reset.textContent = "再按一次重置";
      reset.classList.add("armed");
      armed = setTimeout(() => {
        armed = null;
        reset.textContent = "重置";
        reset.classList.remove("armed");
      }, 3000);
    });
    const setDuration = () => {
      const minutes = Number($("minutes").value);
      if (!Number.isInteger(minutes) || minutes < 1 || minutes > 5999) {
        say("notice", "请输入 1 到 5999 之间的整数分钟");
        return;
      }
      $("minutes").blur();
      command("duration", { seconds: minutes * 60 });
    };
    $("set").addEventListener("click", setDuration);
    $("minutes").addEventListener("keydown", (event) => {
      if (event.key === "Enter") setDuration();
    });
  }

  // Pairing by code: the six digits shown on the laptop are exchanged for the control token,
  // which is then kept in the fragment as a scanned link has it, so that a reload or a bookmark
  // goes on working. Not in the browser's storage: the token stays with this tab and this link,
  // and nothing of it is left on a borrowed phone once the tab is closed.
  function wirePairing() {
    const code = $("code");
    const send = () => {
      const digits = code.value.replace(/\D/g, "");
      if (digits.length !== 6) {
        say("pairnotice", "请输入六位数字");
        return;
      }
      say("pairnotice", "");
      fetch("/api/v1/pair", {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ code: digits }),
        cache: "no-store",
      })
        .then((response) => {
          if (response.status === 429) return say("pairnotice", "错误次数过多，请一分钟后再试");
          if (!response.ok) return say("pairnotice", "配对码不正确或已过期");
          return response.json().then((answer) => {
            token = answer.token;
            history.replaceState(null, "", location.pathname + "#" + encodeURIComponent(token));
            start();
          });
        })
        .catch(() => say("pairnotice", "未能连接到电脑，请检查网络"));
    };
    $("paircode").addEventListener("click", send);
    code.addEventListener("keydown", (event) => {
      if (event.key === "Enter") send();
    });
  }

  function start() {
    $("pair").hidden = true;
    $("clock").hidden = false;
    connect();
    requestAnimationFrame(frame);
  }

  // Another link pasted into the same tab: its token is taken afresh.
  window.addEventListener("hashchange", () => location.reload());

  if (control) wireKeys();
  if (token) {
    start();
  } else {
    $("pair").hidden = false;
    if (control) wirePairing();
  }
})();
