// The stylesheet and the script of the HTML report. The script draws only
// the rows in sight (and a few beyond), so that a plan of tens of
// thousands of rows draws its first bars as soon as one of a hundred.
// The time axis is the plot's viewBox: zooming and panning change it and
// redraw the rows in sight; stroke widths stay in pixels.
#include "formats/HtmlPage.h"

namespace pprsolve {

// The script puts each row's kind letter (s, o, g, w) and its states on the row as classes, and
// these rules colour them. Rules for .g .bar and .wrap set no fill on purpose: the script gives it
// as an attribute, which a rule here would override. A lane is transparent, not "none", so that it
// still takes clicks, while arrows and tooltip let the pointer through. .selected .lane must stay
// after .chain .lane, as the later of two equal rules wins. The critical path needs no redraw: the
// toggle only sets critical-on on the body.
const char* const kGanttPageStyle = R"CSS(
html,body{margin:0;height:100%;font:13px/1.35 "DejaVu Sans Mono","Liberation Mono",monospace;color:#222;background:#fff}
body{display:flex;flex-direction:column}
header{display:flex;flex-wrap:wrap;align-items:center;gap:6px 14px;padding:6px 12px;border-bottom:1px solid #c8ccd2;background:#f3f5f8}
header h1{font-size:15px;margin:0 8px 0 0}
select,button{font:inherit}
button{min-width:2.2em}
#range,#status{color:#555}
main{flex:1;display:flex;min-height:0}
#chart{flex:1;display:flex;flex-direction:column;min-width:0}
#message{color:#b00020;padding:0 12px}
#message:empty{display:none}
#axis{height:26px;flex:none;width:100%;border-bottom:1px solid #555}
#scroller{flex:1;overflow-y:auto;overflow-x:hidden;position:relative}
#spacer{position:relative}
#labels,#plot,#arrows{position:absolute;top:0;display:block}
#arrows{pointer-events:none;overflow:visible}
#labels{left:0}
#plot *{vector-effect:non-scaling-stroke}
.lane{fill:transparent}
#labels .odd .lane,.stripe{fill:#f3f5f8}
.row{cursor:pointer}
.row text{font-size:12px}
.row.sys text.name{font-weight:bold}
.toggle{fill:#2c4d7a}
.chain .lane{fill:#fde8b0}
#plot .chain .lane,#plot .selected .lane{fill-opacity:.55}
.chain text.name{fill:#7a3e00}
.selected .lane{fill:#f9cf6a}
.bar{stroke-width:1}
.s .bar{fill:#4a78b5;stroke:#2c4d7a}
.o .bar{fill:#e9a23b;stroke:#a86b12}
.g .bar{stroke:#4b2f80}
.w .bar{fill:none;stroke:#1d6e64;stroke-dasharray:4 3}
.wrap{stroke:#1d6e64;stroke-width:.5}
.item{fill:#3d3d3d}.item.alt{fill:#8a8a8a}
.critical-on .crit .bar{stroke:#d62828;stroke-width:2.5}
.critical-on .row:not(.crit) .bar{opacity:.55}
.chain .bar{stroke:#7a3e00;stroke-width:2.5}
.window{fill:#1d6e64;fill-opacity:.08;stroke:#1d6e64;stroke-opacity:.5;stroke-dasharray:2 3}
.grid{stroke:#e0e3e8}
aside{width:340px;flex:none;overflow-y:auto;border-left:1px solid #c8ccd2;padding:0 12px;background:#fbfbfc}
aside h2{font-size:13px;margin:12px 0 6px}
aside ol,aside ul{padding-left:1.4em;margin:0}
aside li{margin:0 0 6px}
aside li[data-id]{cursor:pointer}
aside li[data-id]:hover{background:#fde8b0}
.code{font-weight:bold;color:#8a4b00}
#tip{position:fixed;display:none;pointer-events:none;background:#222;color:#fff;padding:6px 8px;border-radius:3px;max-width:460px;z-index:2;white-space:pre-wrap;font-size:12px}
)CSS";

// The order of calls matters. showView gets the view from loadView, which adds own (object id to
// its non-segment row) and kids. computeVisible must run before render, which reads visible,
// position and blockEnd, and drawAxis must too, since the grid uses the step it stores. Folding
// goes by depth alone, so a parent must come right before its block. At scrollTop 2200 and height
// 440, with 22-pixel rows and a buffer of 12, a long view draws positions 88 to 131. Names, ids
// and messages need esc before they go into innerHTML.
const char* const kGanttPageScript = R"JS(
"use strict";
(function () {
  var ROW = 22, BAR = 14, INDENT = 12, CHAR = 7.3, BUFFER = 12;
  var SEGMENT_FILLS = ["#6d4bb0", "#8f6fd0", "#b39ae3", "#d3c4f2"];
  var WRAP_FILLS = {3: "#7cc8bd", 4: "#17695f"};
  var $ = function (id) { return document.getElementById(id); };
  var index = JSON.parse($("ppr-index").textContent);
  var parsed = {};
  var state = {view: null, number: -1, visible: [], position: null, blockEnd: null,
               folded: new Set(), selected: null, chain: new Set(), steps: [], t0: 0, t1: 1,
               low: 0, high: 1, labelWidth: 200, first: 0, last: 0};
  var scroller = $("scroller"), spacer = $("spacer"), labels = $("labels"), plot = $("plot");
  var axis = $("axis"), tip = $("tip");

  function esc(text) {
    return String(text).replace(/[&<>"]/g, function (c) {
      return {"&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;"}[c];
    });
  }
  // At most three decimals, trailing zeros dropped, as the tool's table.
  function fmt(value) {
    if (value === null || value === undefined || !isFinite(value)) return "?";
    if (Math.abs(value) >= 1e15) return String(value);
    var text = value.toFixed(3).replace(/\.?0+$/, "");
    return text === "-0" ? "0" : text;
  }
  function unit() { return state.view.unit ? " " + state.view.unit : ""; }

  function loadView(number) {
    if (!parsed[number]) {
      var block = $("ppr-view-" + number);
      if (!block) return null;
      parsed[number] = JSON.parse(block.textContent);
      var rows = parsed[number].rows;
      parsed[number].own = new Map();
      for (var i = 0; i < rows.length; i++) {
        if (!rows[i].sg) parsed[number].own.set(rows[i].i, i);
        rows[i].kids = i + 1 < rows.length && rows[i + 1].d > rows[i].d;
      }
    }
    return parsed[number];
  }

  // The rows not inside a folded row, in display order, and for each
  // shown row the position one past its shown block.
  function computeVisible() {
    var rows = state.view.rows, visible = [], hideDepth = Infinity;
    for (var i = 0; i < rows.length; i++) {
      var row = rows[i];
      if (row.d <= hideDepth) hideDepth = Infinity;
      if (hideDepth !== Infinity) continue;
      visible.push(i);
      if (row.kids && state.folded.has(row.i)) hideDepth = row.d;
    }
    var position = new Int32Array(rows.length).fill(-1);
    var blockEnd = new Int32Array(visible.length), stack = [];
    for (var v = 0; v < visible.length; v++) {
      position[visible[v]] = v;
      var depth = rows[visible[v]].d;
      while (stack.length && rows[visible[stack[stack.length - 1]]].d >= depth) {
        blockEnd[stack.pop()] = v;
      }
      stack.push(v);
    }
    while (stack.length) blockEnd[stack.pop()] = visible.length;
    state.visible = visible;
    state.position = position;
    state.blockEnd = blockEnd;
    spacer.style.height = Math.max(visible.length, 1) * ROW + "px";
    $("status").textContent = visible.length + " of " + rows.length + " rows shown";
  }

  function timeRange(view) {
    var low = 0, high = 0, first = true;
    function include(t) {
      if (t === null || !isFinite(t)) return;
      if (first) { low = high = t; first = false; }
      if (t < low) low = t;
      if (t > high) high = t;
    }
    for (var i = 0; i < view.rows.length; i++) {
      var row = view.rows[i];
      include(row.s); include(row.e);
      if (row.w) for (var k = 0; k < row.w.length; k++) { include(row.w[k][0]); include(row.w[k][1]); }
    }
    low = Math.min(low, 0);
    if (!(high > low)) high = low + 1;
    return [low, high + (high - low) * 0.02];
  }

  function plotWidth() { return Math.max(scroller.clientWidth - state.labelWidth, 100); }

  function niceStep(span, count) {
    var rough = span / Math.max(count, 1);
    var magnitude = Math.pow(10, Math.floor(Math.log10(rough)));
    var factors = [1, 2, 5, 10];
    for (var i = 0; i < factors.length; i++) if (factors[i] * magnitude >= rough) return factors[i] * magnitude;
    return 10 * magnitude;
  }

  function drawAxis() {
    var width = plotWidth(), left = state.labelWidth, span = state.t1 - state.t0;
    var step = niceStep(span, Math.max(2, Math.floor(width / 90)));
    var parts = ['<text x="' + (left - 8) + '" y="17" text-anchor="end" fill="#333">time' +
                 (state.view.unit ? " (" + esc(state.view.unit) + ")" : "") + '</text>'];
    for (var t = Math.ceil(state.t0 / step) * step, n = 0; t <= state.t1 && n < 200; t += step, n++) {
      var x = left + (t - state.t0) / span * width;
      parts.push('<line x1="' + x + '" y1="20" x2="' + x + '" y2="26" stroke="#555"/>' +
                 '<text x="' + x + '" y="16" text-anchor="middle" fill="#333">' + fmt(t) + '</text>');
    }
    axis.innerHTML = parts.join("");
    $("range").textContent = "showing " + fmt(state.t0) + " to " + fmt(state.t1) + unit();
    state.step = step;
  }

  // The cycle a wrapped row is drawn on: its nearest system above with a
  // cycle time, from that system's start over one cycle.
  function cycleOf(rows, row) {
    for (var p = row.p; p >= 0; p = rows[p].p) {
      if (rows[p].k === "s" && rows[p].c > 0 && isFinite(rows[p].s)) return [rows[p].s, rows[p].s + rows[p].c];
    }
    return null;
  }

  function rect(x, y, w, h, cls, extra) {
    return '<rect class="' + cls + '" x="' + x + '" y="' + y + '" width="' + w + '" height="' + h + '"' + (extra || "") + '/>';
  }

  function rowAttributes(row, number) {
    var preds = row.pr || [];
    var rows = state.view.rows;
    return ' data-index="' + number + '" data-id="' + esc(row.i) + '"' +
      ' data-parent="' + (row.p >= 0 ? esc(rows[row.p].i) : "") + '"' +
      ' data-depth="' + row.d + '"' + (row.sg ? ' data-segment="true"' : "") +
      ' data-predecessors="' + esc(preds.map(function (l) { return l[0]; }).join(" ")) + '"' +
      ' data-links="' + esc(preds.map(function (l) { return l[1]; }).join(" ")) + '"' +
      ' data-driver="' + esc(row.df || "") + '" data-driver-kind="' + esc(row.dk || "") + '"' +
      ' data-slack="' + (row.sl !== undefined ? row.sl : "") + '"' +
      ' data-start="' + row.s + '" data-end="' + row.e + '"';
  }

  function render() {
    var view = state.view, rows = view.rows, visible = state.visible;
    var top = scroller.scrollTop, height = scroller.clientHeight || 600;
    var first = Math.max(0, Math.floor(top / ROW) - BUFFER);
    var last = Math.min(visible.length, Math.ceil((top + height) / ROW) + BUFFER);
    state.first = first; state.last = last;
    var sliceTop = first * ROW, sliceHeight = Math.max(last - first, 1) * ROW;
    var width = plotWidth(), span = state.t1 - state.t0, perPixel = span / width;
    var minWidth = 1.5 * perPixel;
    var labelParts = [], plotParts = [];
    // Stripes first, then the cycle windows, so that neither hides the other.
    for (var o = first; o < last; o++) {
      if (o % 2) plotParts.push(rect(state.t0, (o - first) * ROW, span, ROW, "stripe"));
    }
    // Cycle windows behind the rows: of the systems in the slice and of
    // those above its first row.
    if (view.windows && !view.failed) {
      var systems = [];
      if (first < last) for (var p = rows[visible[first]].p; p >= 0; p = rows[p].p) systems.push(p);
      for (var v = first; v < last; v++) systems.push(visible[v]);
      for (var s = 0; s < systems.length; s++) {
        var sys = rows[systems[s]], at = state.position[systems[s]];
        if (sys.k !== "s" || sys.sg || !(sys.c > 0) || at < 0) continue;
        var y1 = Math.max(at, first) * ROW - sliceTop + 1, y2 = Math.min(state.blockEnd[at], last) * ROW - sliceTop - 1;
        if (y2 > y1) plotParts.push(rect(sys.s, y1, sys.c, y2 - y1, "window"));
      }
    }
    for (var v2 = first; v2 < last; v2++) {
      var number = visible[v2], row = rows[number], y = (v2 - first) * ROW;
      var classes = "row " + row.k + (v2 % 2 ? " odd" : "") + (row.k === "s" ? " sys" : "") +
        (row.cr ? " crit" : "") + (!row.sg && state.chain.has(row.i) ? " chain" : "") +
        (state.selected === number ? " selected" : "");
      var attributes = rowAttributes(row, number);
      var x = 4 + Math.min(row.d, 12) * INDENT;
      var toggle = row.kids ? '<text class="toggle" x="' + x + '" y="' + (y + 15) + '">' +
        (state.folded.has(row.i) ? "\u25b8" : "\u25be") + '</text>' : "";
      var name = (row.sg ? "\u00bb " : "") + row.n;
      var room = Math.max(4, Math.floor((state.labelWidth - x - 22) / CHAR));
      if (name.length > room) name = name.slice(0, room - 3) + "...";
      labelParts.push('<g class="' + classes + '"' + attributes + '>' +
        rect(0, y, state.labelWidth, ROW, "lane") + toggle +
        '<text class="name" x="' + (x + 14) + '" y="' + (y + 15) + '">' + esc(name) + '</text></g>');
      var bar = "";
      if (!view.failed && row.s !== null && row.e !== null) {
        var barY = y + (ROW - BAR) / 2, w = Math.max(row.e - row.s, minWidth);
        var fill = row.k === "g" ? ' fill="' + (SEGMENT_FILLS[row.sk] || "#9a86c2") + '"' : "";
        bar = rect(row.s, barY, w, BAR, "bar", fill);
        if (row.w) {
          var cycle = cycleOf(rows, row), stripe = (BAR - 2) / Math.max(row.w.length, 1);
          for (var k = 0; k < row.w.length; k++) {
            var ws = row.w[k][0], we = row.w[k][1];
            if (cycle) { ws = Math.max(ws, cycle[0]); we = Math.min(we, cycle[1]); if (we < ws) continue; }
            bar += rect(ws, barY + 1 + k * stripe, Math.max(we - ws, minWidth), Math.max(stripe - 1, 1),
                        "wrap", ' fill="' + (WRAP_FILLS[row.w[k][2]] || "#2a9d8f") + '"');
          }
        }
        if (row.it) for (var m = 0; m < row.it.length; m++) {
          bar += rect(row.it[m][0], barY + BAR - 5, Math.max(row.it[m][1] - row.it[m][0], minWidth), 4, "item" + (m % 2 ? " alt" : ""));
        }
      }
      plotParts.push('<g class="' + classes + '"' + attributes + '>' +
        rect(state.t0, y, span, ROW, "lane") + bar + '</g>');
    }
    labels.setAttribute("width", state.labelWidth);
    labels.setAttribute("height", sliceHeight);
    labels.style.top = sliceTop + "px";
    labels.innerHTML = labelParts.join("");
    plot.style.left = state.labelWidth + "px";
    plot.style.top = sliceTop + "px";
    plot.setAttribute("width", width);
    plot.setAttribute("height", sliceHeight);
    plot.setAttribute("viewBox", state.t0 + " 0 " + span + " " + sliceHeight);
    plot.innerHTML = gridLines(sliceHeight) + plotParts.join("");
    drawChainArrows(first, last, sliceTop, sliceHeight, width);
  }

  // Arrows along the highlighted chain, from the time of each driver that
  // held the next row to that row's start, between rows in the slice. They
  // lie over the plot in pixels, so that their heads keep their shape.
  function drawChainArrows(first, last, sliceTop, sliceHeight, width) {
    var arrows = $("arrows"), view = state.view, parts = [];
    arrows.style.left = state.labelWidth + "px";
    arrows.style.top = sliceTop + "px";
    arrows.setAttribute("width", width);
    arrows.setAttribute("height", sliceHeight);
    var x = function (t) { return (t - state.t0) / (state.t1 - state.t0) * width; };
    for (var k = 0; k + 1 < state.steps.length && !view.failed; k++) {
      var to = view.own.get(state.steps[k]), from = view.own.get(state.steps[k + 1]);
      if (to === undefined || from === undefined || to === from) continue;
      var toAt = state.position[to], fromAt = state.position[from];
      if (toAt < first || toAt >= last || fromAt < first || fromAt >= last) continue;
      var driven = view.rows[to], driver = view.rows[from];
      var atStart = view.why[state.steps[k]] && view.why[state.steps[k]][2] === 1;
      var fx = x(atStart ? driver.s : driver.e), tx = x(driven.s);
      var fy = (fromAt - first) * ROW + ROW / 2, ty = (toAt - first) * ROW + ROW / 2;
      if (tx >= fx + 8) {
        parts.push('<path d="M' + fx + ',' + fy + ' H' + (tx - 8) + ' V' + ty + ' H' + (tx - 1) + '"/>');
      } else {
        // Into the top (or bottom) of the bar at its start, along the lane's edge.
        var down = ty > fy ? 1 : -1, edge = ty - down * ROW / 2, tip = ty - down * (BAR / 2 + 1);
        parts.push('<path d="M' + fx + ',' + fy + ' H' + (fx + 4) + ' V' + edge + ' H' + tx + ' V' + tip + '"/>');
      }
    }
    arrows.innerHTML = '<defs><marker id="chain-head" viewBox="0 0 8 8" refX="7" refY="4" markerWidth="7" ' +
      'markerHeight="7" orient="auto"><path d="M0,0 L8,4 L0,8 z" fill="#7a3e00"/></marker></defs>' +
      '<g fill="none" stroke="#7a3e00" stroke-width="1.5" marker-end="url(#chain-head)">' + parts.join("") + '</g>';
  }

  function gridLines(height) {
    var parts = [], step = state.step;
    for (var t = Math.ceil(state.t0 / step) * step, n = 0; t <= state.t1 && n < 200; t += step, n++) {
      parts.push('<line class="grid" x1="' + t + '" y1="0" x2="' + t + '" y2="' + height + '"/>');
    }
    return parts.join("");
  }

  function redraw() { drawAxis(); render(); }

  function setRange(t0, t1) {
    var span = state.high - state.low;
    var minimum = Math.max(span / 1e6, 1e-9);
    if (t1 - t0 < minimum) { var mid = (t0 + t1) / 2; t0 = mid - minimum / 2; t1 = mid + minimum / 2; }
    state.t0 = t0; state.t1 = t1;
    redraw();
  }
  function zoom(factor, around) {
    if (around === undefined) around = (state.t0 + state.t1) / 2;
    setRange(around - (around - state.t0) * factor, around + (state.t1 - around) * factor);
  }

  // The why-chain of a row's object: the steps `pprsolve why` prints for
  // it (a segment's are its object's).
  function whyChain(view, number) {
    var id = view.rows[number].i, own = view.own.get(id), steps = [];
    var moved = own !== undefined ? view.rows[own].mv : undefined;
    if (moved) {
      steps.push([id, moved]);
      if (!view.why[id]) return steps;
    }
    var seen = new Set(), current = id;
    while (current && view.why[current] && !seen.has(current)) {
      seen.add(current);
      var step = view.why[current];
      var opening = moved && current === id && step.length > 3;
      steps.push([current, opening ? step[3] : step[0]]);
      current = step[1];
    }
    return steps;
  }

  function select(number) {
    var view = state.view;
    state.selected = number;
    state.chain = new Set();
    state.steps = [];
    var list = $("why");
    list.innerHTML = "";
    if (number === null) { render(); return; }
    var row = view.rows[number];
    var steps = whyChain(view, number);
    steps.forEach(function (step) { state.chain.add(step[0]); });
    state.steps = steps.map(function (step) { return step[0]; });
    $("why-hint").textContent = steps.length ? "why " + row.i + " starts when it does, " + view.mode + " view:" :
      "no explanation recorded for " + row.i;
    list.innerHTML = steps.map(function (step) {
      return '<li data-id="' + esc(step[0]) + '">' + esc(step[1]) + '</li>';
    }).join("");
    render();
  }

  // Unfolds the rows above the own row of `id`, scrolls to it and selects it.
  function reveal(id) {
    var view = state.view, number = view.own.get(id);
    if (number === undefined) return;
    for (var p = view.rows[number].p; p >= 0; p = view.rows[p].p) state.folded.delete(view.rows[p].i);
    computeVisible();
    var at = state.position[number];
    var top = at * ROW, bottom = top + ROW;
    if (top < scroller.scrollTop || bottom > scroller.scrollTop + scroller.clientHeight) {
      scroller.scrollTop = Math.max(0, top - scroller.clientHeight / 3);
    }
    select(number);
  }

  function showWarnings() {
    var view = state.view;
    $("warnings").innerHTML = view.warnings.length ? view.warnings.map(function (warning) {
      var linked = view.own.has(warning.object);
      return '<li' + (linked ? ' data-id="' + esc(warning.object) + '"' : "") + '><span class="code">' +
        esc(warning.code) + '</span> ' + esc(warning.object) + ': ' + esc(warning.message) + '</li>';
    }).join("") : "<li>none for this view</li>";
  }

  function showView(number) {
    var view = loadView(number);
    if (!view) { $("status").textContent = "that view is still loading"; return; }
    var selectedId = state.selected !== null && state.view ? state.view.rows[state.selected].i : null;
    state.view = view; state.number = number;
    $("mode").value = view.mode; $("config").value = view.config;
    $("message").textContent = view.failed ? "the " + view.mode + " solve failed (" + view.result + "): " +
      (view.message || "(no message)") : "";
    var widest = 8;
    for (var i = 0; i < view.rows.length; i++) {
      var wanted = Math.min(view.rows[i].n.length + (view.rows[i].sg ? 2 : 0), 40) + Math.min(view.rows[i].d, 12) * INDENT / CHAR + 3;
      if (wanted > widest) widest = wanted;
    }
    state.labelWidth = Math.min(Math.ceil(widest * CHAR) + 16, 420);
    var range = timeRange(view);
    state.low = range[0]; state.high = range[1];
    state.t0 = range[0]; state.t1 = range[1];
    computeVisible();
    drawAxis();
    showWarnings();
    var again = selectedId !== null ? view.own.get(selectedId) : undefined;
    select(again === undefined ? null : again);
    if (again === undefined) {
      $("why-hint").textContent = Object.keys(view.why).length ? "Click a row to follow what sets its start." :
        "This view records no why-chains: pprsolve why explains the four solve modes.";
    }
  }

  function fillSelectors() {
    var modes = [], configs = [];
    index.views.forEach(function (v) {
      if (!modes.some(function (m) { return m[0] === v.mode; })) modes.push([v.mode, v.label]);
      if (configs.indexOf(v.config) < 0) configs.push(v.config);
    });
    $("mode").innerHTML = modes.map(function (m) { return '<option value="' + esc(m[0]) + '">' + esc(m[1]) + '</option>'; }).join("");
    $("config").innerHTML = configs.map(function (c) {
      return '<option value="' + esc(c) + '">' + (c === "" ? "every occurrence" : esc(c)) + '</option>';
    }).join("");
    $("mode").disabled = modes.length < 2;
    $("config").disabled = configs.length < 2;
  }
  function switchView() {
    var mode = $("mode").value, config = $("config").value;
    for (var i = 0; i < index.views.length; i++) {
      if (index.views[i].mode === mode && index.views[i].config === config) { showView(i); return; }
    }
  }

  function rowOf(target) {
    var group = target.closest ? target.closest(".row") : null;
    return group ? Number(group.getAttribute("data-index")) : null;
  }
  function showTip(event) {
    var number = rowOf(event.target);
    if (number === null || event.target.classList.contains("lane")) { tip.style.display = "none"; return; }
    var row = state.view.rows[number];
    var lines = [row.n + " (" + row.i + ")" + (row.sg ? " segment" : ""),
                 fmt(row.s) + " - " + fmt(row.e) + unit() + ", duration " + fmt(row.e - row.s)];
    if (row.dv) lines.push("driven by: " + row.dv);
    if (row.dr || row.fa) lines.push("link: " + [row.dr, row.fa].filter(Boolean).join(", "));
    lines.push("slack: " + (row.sl !== undefined ? fmt(row.sl) + unit() : "unknown") + (row.cr ? " (critical)" : ""));
    if (row.pr && row.pr.length) lines.push("after: " + row.pr.map(function (l) {
      return l[0] + " (" + l[1] + (l[2] ? ", " + l[2] : "") + (l[3] ? ", lag " + fmt(l[3]) : "") + ")";
    }).join("; "));
    tip.textContent = lines.join("\n");
    tip.style.display = "block";
    tip.style.left = Math.min(event.clientX + 14, window.innerWidth - tip.offsetWidth - 4) + "px";
    tip.style.top = Math.min(event.clientY + 14, window.innerHeight - tip.offsetHeight - 4) + "px";
  }

  labels.addEventListener("click", function (event) {
    var number = rowOf(event.target);
    if (number === null) return;
    var row = state.view.rows[number];
    if (event.target.classList.contains("toggle")) {
      if (state.folded.has(row.i)) state.folded.delete(row.i); else state.folded.add(row.i);
      computeVisible();
      render();
      return;
    }
    select(state.selected === number ? null : number);
  });
  var drag = null;
  plot.addEventListener("mousedown", function (event) { drag = {x: event.clientX, t0: state.t0, t1: state.t1, moved: false}; });
  window.addEventListener("mousemove", function (event) {
    if (!drag) return;
    var dx = event.clientX - drag.x;
    if (Math.abs(dx) > 3) drag.moved = true;
    if (drag.moved) {
      var shift = dx * (drag.t1 - drag.t0) / plotWidth();
      setRange(drag.t0 - shift, drag.t1 - shift);
    }
  });
  window.addEventListener("mouseup", function (event) {
    if (drag && !drag.moved && event.target.closest && plot.contains(event.target)) {
      var number = rowOf(event.target);
      if (number !== null) select(state.selected === number ? null : number);
    }
    drag = null;
  });
  plot.addEventListener("mousemove", showTip);
  plot.addEventListener("mouseleave", function () { tip.style.display = "none"; });
  plot.addEventListener("wheel", function (event) {
    if (event.ctrlKey || event.metaKey) {
      event.preventDefault();
      var rectangle = plot.getBoundingClientRect();
      var around = state.t0 + (event.clientX - rectangle.left) / rectangle.width * (state.t1 - state.t0);
      zoom(event.deltaY > 0 ? 1.25 : 0.8, around);
    } else if (event.shiftKey || Math.abs(event.deltaX) > Math.abs(event.deltaY)) {
      event.preventDefault();
      var delta = (event.deltaX || event.deltaY) * (state.t1 - state.t0) / plotWidth();
      setRange(state.t0 + delta, state.t1 + delta);
    }
  }, {passive: false});
  var pending = false;
  scroller.addEventListener("scroll", function () {
    if (pending) return;
    pending = true;
    requestAnimationFrame(function () { pending = false; render(); });
  });
  window.addEventListener("resize", redraw);
  $("zoom-in").addEventListener("click", function () { zoom(0.5); });
  $("zoom-out").addEventListener("click", function () { zoom(2); });
  $("zoom-fit").addEventListener("click", function () { setRange(state.low, state.high); });
  // The times of the rows on screen, so that a part of a long plan fills the chart.
  $("zoom-rows").addEventListener("click", function () {
    var rows = state.view.rows, top = Math.floor(scroller.scrollTop / ROW);
    var bottom = Math.min(state.visible.length, Math.ceil((scroller.scrollTop + scroller.clientHeight) / ROW));
    var low = Infinity, high = -Infinity;
    for (var v = top; v < bottom; v++) {
      var row = rows[state.visible[v]];
      if (row.s !== null && row.s < low) low = row.s;
      if (row.e !== null && row.e > high) high = row.e;
    }
    if (high > low) setRange(low - (high - low) * 0.02, high + (high - low) * 0.02);
  });
  $("critical").addEventListener("change", function () {
    document.body.classList.toggle("critical-on", $("critical").checked);
  });
  $("mode").addEventListener("change", switchView);
  $("config").addEventListener("change", switchView);
  function followStep(event) {
    var item = event.target.closest ? event.target.closest("li[data-id]") : null;
    if (item) reveal(item.getAttribute("data-id"));
  }
  $("warnings").addEventListener("click", followStep);
  $("why").addEventListener("click", function (event) {
    var item = event.target.closest ? event.target.closest("li[data-id]") : null;
    if (!item) return;
    var keep = state.selected, chain = state.chain, chainSteps = state.steps, list = $("why").innerHTML, hint = $("why-hint").textContent;
    reveal(item.getAttribute("data-id"));
    // Following a step keeps the chain that was asked for on screen.
    state.selected = keep; state.chain = chain; state.steps = chainSteps; $("why").innerHTML = list; $("why-hint").textContent = hint;
    render();
  });
  document.addEventListener("keydown", function (event) {
    if (event.target.tagName === "SELECT") return;
    if (event.key === "+" || event.key === "=") zoom(0.5);
    else if (event.key === "-") zoom(2);
    else if (event.key === "0") setRange(state.low, state.high);
  });

  fillSelectors();
  showView(index.initial);
  var drawn = performance.now();
  requestAnimationFrame(function () {
    window.pprFirstBars = {script: drawn, frame: performance.now()};
    document.body.setAttribute("data-drawn", "true");
  });
})();
)JS";

// A panel asks for 480 pixels and grows from there, so two stand side by side from a window of
// 1000 pixels (two panels, the gap of 16 and the padding of 24); below that they wrap. min-width:0
// together with overflow-x lets a panel shrink and scroll a wide chart within itself instead of
// widening the page. The "over" class, set on the row of an overloaded station, marks just its
// first cell, the station's name.
const char* const kBalancePageStyle = R"CSS(
body{margin:0;font:13px/1.35 "DejaVu Sans Mono","Liberation Mono",monospace;color:#222}
header{padding:6px 12px;border-bottom:1px solid #c8ccd2;background:#f3f5f8}
header h1{font-size:15px;margin:0}
.panels{display:flex;flex-wrap:wrap;gap:16px;padding:12px}
.panel{flex:1 1 480px;min-width:0;overflow-x:auto}
.panel h2{font-size:14px;margin:0 0 8px}
.failed{color:#b00020}
table{border-collapse:collapse;margin-top:8px}
th,td{border-bottom:1px solid #e0e3e8;padding:3px 8px;text-align:left;vertical-align:top}
tr.over td:first-child{color:#c0392b;font-weight:bold}
td ul{margin:0;padding:0;list-style:none}
td li span{color:#777}
)CSS";

}  // namespace pprsolve
