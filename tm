<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>cmdlens: shell history report</title>
<style>
:root{--bg:#0d1117;--fg:#e6edf3;--surface:#161b22;--accent:#2f81f7;--border:#30363d;--muted:#8b949e;--up:#3fb950;--down:#f85149;color-scheme:dark}
*{box-sizing:border-box}
body{margin:0;padding:1rem;background:var(--bg);color:var(--fg);font:16px/1.5 system-ui,-apple-system,'Segoe UI',Roboto,sans-serif}
main{max-width:60rem;margin:0 auto}
h1{font-size:1.8rem;margin:.5rem 0}h2{font-size:1.25rem;margin:0 0 .5rem}
section{background:var(--surface);border:1px solid var(--border);border-radius:.75rem;padding:1rem;margin:1rem 0}
dl{display:grid;grid-template-columns:max-content 1fr;gap:.25rem 1rem;margin:0 0 .5rem}dt{font-weight:600}dd{margin:0}
table{border-collapse:collapse;width:100%}th,td{text-align:left;padding:.2rem .4rem;vertical-align:middle}td.n{text-align:right;font-variant-numeric:tabular-nums}
code{font-family:ui-monospace,Consolas,monospace;overflow-wrap:anywhere}
figure{margin:0}svg{display:block;width:100%;height:auto;max-height:16rem}svg.cal{max-height:none}
svg.row{width:8rem;height:.8rem;display:inline-block}
.bar{fill:var(--accent)}.axis{fill:var(--fg);font-size:9px;font-family:inherit}
.l0{fill:var(--border)}.l1{fill:var(--accent);fill-opacity:.3}.l2{fill:var(--accent);fill-opacity:.55}.l3{fill:var(--accent);fill-opacity:.8}.l4{fill:var(--accent)}
.up{color:var(--up)}.down{color:var(--down)}.readout{min-height:1.5em;margin:.25rem 0 0}
@media (max-width:40rem){body{padding:.5rem}section{padding:.75rem}dl{grid-template-columns:1fr}}
@media print{body{background:#fff;color:#000}section{background:#fff;border-color:#888;break-inside:avoid}.bar,.l4{fill:#333}.l1,.l2,.l3{fill:#333}.l0{fill:#ddd}.axis{fill:#000}.readout{display:none}}
</style>
</head>
<body>
<main>
<header>
<h1>cmdlens: shell history report</h1>
<p>2 commands in <code>/tmp/cmdlens-fuzz-asSrJG/.bash_history</code> (2 with timestamps)</p>
</header>
<section aria-labelledby="s-top">
<h2 id="s-top">Top 2 commands</h2>
<table>
<thead><tr><th scope="col">count</th><th scope="col">share</th><th scope="col">command</th></tr></thead>
<tbody>
<tr><td class="n">1</td><td><svg class="row" viewBox="0 0 100 10" aria-hidden="true"><rect class="bar" x="0" y="1" width="100" height="8"/></svg> 50.0%</td><td><code>git status</code></td></tr>
<tr><td class="n">1</td><td><svg class="row" viewBox="0 0 100 10" aria-hidden="true"><rect class="bar" x="0" y="1" width="100" height="8"/></svg> 50.0%</td><td><code>ls</code></td></tr>
</tbody>
</table>
</section>
<section aria-labelledby="s-hours">
<h2 id="s-hours">Usage by hour</h2>
<figure>
<svg id="c-hours" viewBox="0 0 480 114" role="img" aria-labelledby="c-hours-t c-hours-d" data-readout="c-hours-o"><title id="c-hours-t">Commands per local hour</title><desc id="c-hours-d">00 0, 01 0, 02 0, 03 0, 04 0, 05 0, 06 0, 07 0, 08 0, 09 0, 10 0, 11 0, 12 0, 13 0, 14 0, 15 0, 16 0, 17 0, 18 0, 19 0, 20 0, 21 0, 22 1, 23 1</desc>
<rect class="bar" x="3" y="100" width="14" height="0" data-label="00" data-value="0"><title>00: 0</title></rect><text class="axis" x="10" y="111" text-anchor="middle">00</text>
<rect class="bar" x="23" y="100" width="14" height="0" data-label="01" data-value="0"><title>01: 0</title></rect><text class="axis" x="30" y="111" text-anchor="middle">01</text>
<rect class="bar" x="43" y="100" width="14" height="0" data-label="02" data-value="0"><title>02: 0</title></rect><text class="axis" x="50" y="111" text-anchor="middle">02</text>
<rect class="bar" x="63" y="100" width="14" height="0" data-label="03" data-value="0"><title>03: 0</title></rect><text class="axis" x="70" y="111" text-anchor="middle">03</text>
<rect class="bar" x="83" y="100" width="14" height="0" data-label="04" data-value="0"><title>04: 0</title></rect><text class="axis" x="90" y="111" text-anchor="middle">04</text>
<rect class="bar" x="103" y="100" width="14" height="0" data-label="05" data-value="0"><title>05: 0</title></rect><text class="axis" x="110" y="111" text-anchor="middle">05</text>
<rect class="bar" x="123" y="100" width="14" height="0" data-label="06" data-value="0"><title>06: 0</title></rect><text class="axis" x="130" y="111" text-anchor="middle">06</text>
<rect class="bar" x="143" y="100" width="14" height="0" data-label="07" data-value="0"><title>07: 0</title></rect><text class="axis" x="150" y="111" text-anchor="middle">07</text>
<rect class="bar" x="163" y="100" width="14" height="0" data-label="08" data-value="0"><title>08: 0</title></rect><text class="axis" x="170" y="111" text-anchor="middle">08</text>
<rect class="bar" x="183" y="100" width="14" height="0" data-label="09" data-value="0"><title>09: 0</title></rect><text class="axis" x="190" y="111" text-anchor="middle">09</text>
<rect class="bar" x="203" y="100" width="14" height="0" data-label="10" data-value="0"><title>10: 0</title></rect><text class="axis" x="210" y="111" text-anchor="middle">10</text>
<rect class="bar" x="223" y="100" width="14" height="0" data-label="11" data-value="0"><title>11: 0</title></rect><text class="axis" x="230" y="111" text-anchor="middle">11</text>
<rect class="bar" x="243" y="100" width="14" height="0" data-label="12" data-value="0"><title>12: 0</title></rect><text class="axis" x="250" y="111" text-anchor="middle">12</text>
<rect class="bar" x="263" y="100" width="14" height="0" data-label="13" data-value="0"><title>13: 0</title></rect><text class="axis" x="270" y="111" text-anchor="middle">13</text>
<rect class="bar" x="283" y="100" width="14" height="0" data-label="14" data-value="0"><title>14: 0</title></rect><text class="axis" x="290" y="111" text-anchor="middle">14</text>
<rect class="bar" x="303" y="100" width="14" height="0" data-label="15" data-value="0"><title>15: 0</title></rect><text class="axis" x="310" y="111" text-anchor="middle">15</text>
<rect class="bar" x="323" y="100" width="14" height="0" data-label="16" data-value="0"><title>16: 0</title></rect><text class="axis" x="330" y="111" text-anchor="middle">16</text>
<rect class="bar" x="343" y="100" width="14" height="0" data-label="17" data-value="0"><title>17: 0</title></rect><text class="axis" x="350" y="111" text-anchor="middle">17</text>
<rect class="bar" x="363" y="100" width="14" height="0" data-label="18" data-value="0"><title>18: 0</title></rect><text class="axis" x="370" y="111" text-anchor="middle">18</text>
<rect class="bar" x="383" y="100" width="14" height="0" data-label="19" data-value="0"><title>19: 0</title></rect><text class="axis" x="390" y="111" text-anchor="middle">19</text>
<rect class="bar" x="403" y="100" width="14" height="0" data-label="20" data-value="0"><title>20: 0</title></rect><text class="axis" x="410" y="111" text-anchor="middle">20</text>
<rect class="bar" x="423" y="100" width="14" height="0" data-label="21" data-value="0"><title>21: 0</title></rect><text class="axis" x="430" y="111" text-anchor="middle">21</text>
<rect class="bar" x="443" y="0" width="14" height="100" data-label="22" data-value="1"><title>22: 1</title></rect><text class="axis" x="450" y="111" text-anchor="middle">22</text>
<rect class="bar" x="463" y="0" width="14" height="100" data-label="23" data-value="1"><title>23: 1</title></rect><text class="axis" x="470" y="111" text-anchor="middle">23</text>
</svg>
<p class="readout"><output id="c-hours-o"></output></p>
</figure>
</section>
<section aria-labelledby="s-weekdays">
<h2 id="s-weekdays">Usage by weekday</h2>
<figure>
<svg id="c-weekdays" viewBox="0 0 140 114" role="img" aria-labelledby="c-weekdays-t c-weekdays-d" data-readout="c-weekdays-o"><title id="c-weekdays-t">Commands per weekday, Monday first</title><desc id="c-weekdays-d">Mon 0, Tue 2, Wed 0, Thu 0, Fri 0, Sat 0, Sun 0</desc>
<rect class="bar" x="3" y="100" width="14" height="0" data-label="Mon" data-value="0"><title>Mon: 0</title></rect><text class="axis" x="10" y="111" text-anchor="middle">Mon</text>
<rect class="bar" x="23" y="0" width="14" height="100" data-label="Tue" data-value="2"><title>Tue: 2</title></rect><text class="axis" x="30" y="111" text-anchor="middle">Tue</text>
<rect class="bar" x="43" y="100" width="14" height="0" data-label="Wed" data-value="0"><title>Wed: 0</title></rect><text class="axis" x="50" y="111" text-anchor="middle">Wed</text>
<rect class="bar" x="63" y="100" width="14" height="0" data-label="Thu" data-value="0"><title>Thu: 0</title></rect><text class="axis" x="70" y="111" text-anchor="middle">Thu</text>
<rect class="bar" x="83" y="100" width="14" height="0" data-label="Fri" data-value="0"><title>Fri: 0</title></rect><text class="axis" x="90" y="111" text-anchor="middle">Fri</text>
<rect class="bar" x="103" y="100" width="14" height="0" data-label="Sat" data-value="0"><title>Sat: 0</title></rect><text class="axis" x="110" y="111" text-anchor="middle">Sat</text>
<rect class="bar" x="123" y="100" width="14" height="0" data-label="Sun" data-value="0"><title>Sun: 0</title></rect><text class="axis" x="130" y="111" text-anchor="middle">Sun</text>
</svg>
<p class="readout"><output id="c-weekdays-o"></output></p>
</figure>
</section>
<section aria-labelledby="s-calendar">
<h2 id="s-calendar">Calendar</h2>
<figure>
<svg id="c-calendar" class="cal" viewBox="0 0 660 84" role="img" aria-labelledby="c-calendar-t c-calendar-d" data-readout="c-calendar-o"><title id="c-calendar-t">Commands per day, 2025-12-29 to 2026-12-31</title><desc id="c-calendar-d">0 of 368 days active; the busiest none</desc>
<text class="axis" x="0" y="9">Mon</text><text class="axis" x="0" y="33">Wed</text><text class="axis" x="0" y="57">Fri</text><text class="axis" x="0" y="81">Sun</text><rect class="l0" x="24" y="0" width="10" height="10" rx="2" data-label="2025-12-29" data-value="0"><title>2025-12-29: 0</title></rect>
<rect class="l0" x="24" y="12" width="10" height="10" rx="2" data-label="2025-12-30" data-value="0"><title>2025-12-30: 0</title></rect>
<rect class="l0" x="24" y="24" width="10" height="10" rx="2" data-label="2025-12-31" data-value="0"><title>2025-12-31: 0</title></rect>
<rect class="l0" x="24" y="36" width="10" height="10" rx="2" data-label="2026-01-01" data-value="0"><title>2026-01-01: 0</title></rect>
<rect class="l0" x="24" y="48" width="10" height="10" rx="2" data-label="2026-01-02" data-value="0"><title>2026-01-02: 0</title></rect>
<rect class="l0" x="24" y="60" width="10" height="10" rx="2" data-label="2026-01-03" data-value="0"><title>2026-01-03: 0</title></rect>
<rect class="l0" x="24" y="72" width="10" height="10" rx="2" data-label="2026-01-04" data-value="0"><title>2026-01-04: 0</title></rect>
<rect class="l0" x="36" y="0" width="10" height="10" rx="2" data-label="2026-01-05" data-value="0"><title>2026-01-05: 0</title></rect>
<rect class="l0" x="36" y="12" width="10" height="10" rx="2" data-label="2026-01-06" data-value="0"><title>2026-01-06: 0</title></rect>
<rect class="l0" x="36" y="24" width="10" height="10" rx="2" data-label="2026-01-07" data-value="0"><title>2026-01-07: 0</title></rect>
<rect class="l0" x="36" y="36" width="10" height="10" rx="2" data-label="2026-01-08" data-value="0"><title>2026-01-08: 0</title></rect>
<rect class="l0" x="36" y="48" width="10" height="10" rx="2" data-label="2026-01-09" data-value="0"><title>2026-01-09: 0</title></rect>
<rect class="l0" x="36" y="60" width="10" height="10" rx="2" data-label="2026-01-10" data-value="0"><title>2026-01-10: 0</title></rect>
<rect class="l0" x="36" y="72" width="10" height="10" rx="2" data-label="2026-01-11" data-value="0"><title>2026-01-11: 0</title></rect>
<rect class="l0" x="48" y="0" width="10" height="10" rx="2" data-label="2026-01-12" data-value="0"><title>2026-01-12: 0</title></rect>
<rect class="l0" x="48" y="12" width="10" height="10" rx="2" data-label="2026-01-13" data-value="0"><title>2026-01-13: 0</title></rect>
<rect class="l0" x="48" y="24" width="10" height="10" rx="2" data-label="2026-01-14" data-value="0"><title>2026-01-14: 0</title></rect>
<rect class="l0" x="48" y="36" width="10" height="10" rx="2" data-label="2026-01-15" data-value="0"><title>2026-01-15: 0</title></rect>
<rect class="l0" x="48" y="48" width="10" height="10" rx="2" data-label="2026-01-16" data-value="0"><title>2026-01-16: 0</title></rect>
<rect class="l0" x="48" y="60" width="10" height="10" rx="2" data-label="2026-01-17" data-value="0"><title>2026-01-17: 0</title></rect>
<rect class="l0" x="48" y="72" width="10" height="10" rx="2" data-label="2026-01-18" data-value="0"><title>2026-01-18: 0</title></rect>
<rect class="l0" x="60" y="0" width="10" height="10" rx="2" data-label="2026-01-19" data-value="0"><title>2026-01-19: 0</title></rect>
<rect class="l0" x="60" y="12" width="10" height="10" rx="2" data-label="2026-01-20" data-value="0"><title>2026-01-20: 0</title></rect>
<rect class="l0" x="60" y="24" width="10" height="10" rx="2" data-label="2026-01-21" data-value="0"><title>2026-01-21: 0</title></rect>
<rect class="l0" x="60" y="36" width="10" height="10" rx="2" data-label="2026-01-22" data-value="0"><title>2026-01-22: 0</title></rect>
<rect class="l0" x="60" y="48" width="10" height="10" rx="2" data-label="2026-01-23" data-value="0"><title>2026-01-23: 0</title></rect>
<rect class="l0" x="60" y="60" width="10" height="10" rx="2" data-label="2026-01-24" data-value="0"><title>2026-01-24: 0</title></rect>
<rect class="l0" x="60" y="72" width="10" height="10" rx="2" data-label="2026-01-25" data-value="0"><title>2026-01-25: 0</title></rect>
<rect class="l0" x="72" y="0" width="10" height="10" rx="2" data-label="2026-01-26" data-value="0"><title>2026-01-26: 0</title></rect>
<rect class="l0" x="72" y="12" width="10" height="10" rx="2" data-label="2026-01-27" data-value="0"><title>2026-01-27: 0</title></rect>
<rect class="l0" x="72" y="24" width="10" height="10" rx="2" data-label="2026-01-28" data-value="0"><title>2026-01-28: 0</title></rect>
<rect class="l0" x="72" y="36" width="10" height="10" rx="2" data-label="2026-01-29" data-value="0"><title>2026-01-29: 0</title></rect>
<rect class="l0" x="72" y="48" width="10" height="10" rx="2" data-label="2026-01-30" data-value="0"><title>2026-01-30: 0</title></rect>
<rect class="l0" x="72" y="60" width="10" height="10" rx="2" data-label="2026-01-31" data-value="0"><title>2026-01-31: 0</title></rect>
<rect class="l0" x="72" y="72" width="10" height="10" rx="2" data-label="2026-02-01" data-value="0"><title>2026-02-01: 0</title></rect>
<rect class="l0" x="84" y="0" width="10" height="10" rx="2" data-label="2026-02-02" data-value="0"><title>2026-02-02: 0</title></rect>
<rect class="l0" x="84" y="12" width="10" height="10" rx="2" data-label="2026-02-03" data-value="0"><title>2026-02-03: 0</title></rect>
<rect class="l0" x="84" y="24" width="10" height="10" rx="2" data-label="2026-02-04" data-value="0"><title>2026-02-04: 0</title></rect>
<rect class="l0" x="84" y="36" width="10" height="10" rx="2" data-label="2026-02-05" data-value="0"><title>2026-02-05: 0</title></rect>
<rect class="l0" x="84" y="48" width="10" height="10" rx="2" data-label="2026-02-06" data-value="0"><title>2026-02-06: 0</title></rect>
<rect class="l0" x="84" y="60" width="10" height="10" rx="2" data-label="2026-02-07" data-value="0"><title>2026-02-07: 0</title></rect>
<rect class="l0" x="84" y="72" width="10" height="10" rx="2" data-label="2026-02-08" data-value="0"><title>2026-02-08: 0</title></rect>
<rect class="l0" x="96" y="0" width="10" height="10" rx="2" data-label="2026-02-09" data-value="0"><title>2026-02-09: 0</title></rect>
<rect class="l0" x="96" y="12" width="10" height="10" rx="2" data-label="2026-02-10" data-value="0"><title>2026-02-10: 0</title></rect>
<rect class="l0" x="96" y="24" width="10" height="10" rx="2" data-label="2026-02-11" data-value="0"><title>2026-02-11: 0</title></rect>
<rect class="l0" x="96" y="36" width="10" height="10" rx="2" data-label="2026-02-12" data-value="0"><title>2026-02-12: 0</title></rect>
<rect class="l0" x="96" y="48" width="10" height="10" rx="2" data-label="2026-02-13" data-value="0"><title>2026-02-13: 0</title></rect>
<rect class="l0" x="96" y="60" width="10" height="10" rx="2" data-label="2026-02-14" data-value="0"><title>2026-02-14: 0</title></rect>
<rect class="l0" x="96" y="72" width="10" height="10" rx="2" data-label="2026-02-15" data-value="0"><title>2026-02-15: 0</title></rect>
<rect class="l0" x="108" y="0" width="10" height="10" rx="2" data-label="2026-02-16" data-value="0"><title>2026-02-16: 0</title></rect>
<rect class="l0" x="108" y="12" width="10" height="10" rx="2" data-label="2026-02-17" data-value="0"><title>2026-02-17: 0</title></rect>
<rect class="l0" x="108" y="24" width="10" height="10" rx="2" data-label="2026-02-18" data-value="0"><title>2026-02-18: 0</title></rect>
<rect class="l0" x="108" y="36" width="10" height="10" rx="2" data-label="2026-02-19" data-value="0"><title>2026-02-19: 0</title></rect>
<rect class="l0" x="108" y="48" width="10" height="10" rx="2" data-label="2026-02-20" data-value="0"><title>2026-02-20: 0</title></rect>
<rect class="l0" x="108" y="60" width="10" height="10" rx="2" data-label="2026-02-21" data-value="0"><title>2026-02-21: 0</title></rect>
<rect class="l0" x="108" y="72" width="10" height="10" rx="2" data-label="2026-02-22" data-value="0"><title>2026-02-22: 0</title></rect>
<rect class="l0" x="120" y="0" width="10" height="10" rx="2" data-label="2026-02-23" data-value="0"><title>2026-02-23: 0</title></rect>
<rect class="l0" x="120" y="12" width="10" height="10" rx="2" data-label="2026-02-24" data-value="0"><title>2026-02-24: 0</title></rect>
<rect class="l0" x="120" y="24" width="10" height="10" rx="2" data-label="2026-02-25" data-value="0"><title>2026-02-25: 0</title></rect>
<rect class="l0" x="120" y="36" width="10" height="10" rx="2" data-label="2026-02-26" data-value="0"><title>2026-02-26: 0</title></rect>
<rect class="l0" x="120" y="48" width="10" height="10" rx="2" data-label="2026-02-27" data-value="0"><title>2026-02-27: 0</title></rect>
<rect class="l0" x="120" y="60" width="10" height="10" rx="2" data-label="2026-02-28" data-value="0"><title>2026-02-28: 0</title></rect>
<rect class="l0" x="120" y="72" width="10" height="10" rx="2" data-label="2026-03-01" data-value="0"><title>2026-03-01: 0</title></rect>
<rect class="l0" x="132" y="0" width="10" height="10" rx="2" data-label="2026-03-02" data-value="0"><title>2026-03-02: 0</title></rect>
<rect class="l0" x="132" y="12" width="10" height="10" rx="2" data-label="2026-03-03" data-value="0"><title>2026-03-03: 0</title></rect>
<rect class="l0" x="132" y="24" width="10" height="10" rx="2" data-label="2026-03-04" data-value="0"><title>2026-03-04: 0</title></rect>
<rect class="l0" x="132" y="36" width="10" height="10" rx="2" data-label="2026-03-05" data-value="0"><title>2026-03-05: 0</title></rect>
<rect class="l0" x="132" y="48" width="10" height="10" rx="2" data-label="2026-03-06" data-value="0"><title>2026-03-06: 0</title></rect>
<rect class="l0" x="132" y="60" width="10" height="10" rx="2" data-label="2026-03-07" data-value="0"><title>2026-03-07: 0</title></rect>
<rect class="l0" x="132" y="72" width="10" height="10" rx="2" data-label="2026-03-08" data-value="0"><title>2026-03-08: 0</title></rect>
<rect class="l0" x="144" y="0" width="10" height="10" rx="2" data-label="2026-03-09" data-value="0"><title>2026-03-09: 0</title></rect>
<rect class="l0" x="144" y="12" width="10" height="10" rx="2" data-label="2026-03-10" data-value="0"><title>2026-03-10: 0</title></rect>
<rect class="l0" x="144" y="24" width="10" height="10" rx="2" data-label="2026-03-11" data-value="0"><title>2026-03-11: 0</title></rect>
<rect class="l0" x="144" y="36" width="10" height="10" rx="2" data-label="2026-03-12" data-value="0"><title>2026-03-12: 0</title></rect>
<rect class="l0" x="144" y="48" width="10" height="10" rx="2" data-label="2026-03-13" data-value="0"><title>2026-03-13: 0</title></rect>
<rect class="l0" x="144" y="60" width="10" height="10" rx="2" data-label="2026-03-14" data-value="0"><title>2026-03-14: 0</title></rect>
<rect class="l0" x="144" y="72" width="10" height="10" rx="2" data-label="2026-03-15" data-value="0"><title>2026-03-15: 0</title></rect>
<rect class="l0" x="156" y="0" width="10" height="10" rx="2" data-label="2026-03-16" data-value="0"><title>2026-03-16: 0</title></rect>
<rect class="l0" x="156" y="12" width="10" height="10" rx="2" data-label="2026-03-17" data-value="0"><title>2026-03-17: 0</title></rect>
<rect class="l0" x="156" y="24" width="10" height="10" rx="2" data-label="2026-03-18" data-value="0"><title>2026-03-18: 0</title></rect>
<rect class="l0" x="156" y="36" width="10" height="10" rx="2" data-label="2026-03-19" data-value="0"><title>2026-03-19: 0</title></rect>
<rect class="l0" x="156" y="48" width="10" height="10" rx="2" data-label="2026-03-20" data-value="0"><title>2026-03-20: 0</title></rect>
<rect class="l0" x="156" y="60" width="10" height="10" rx="2" data-label="2026-03-21" data-value="0"><title>2026-03-21: 0</title></rect>
<rect class="l0" x="156" y="72" width="10" height="10" rx="2" data-label="2026-03-22" data-value="0"><title>2026-03-22: 0</title></rect>
<rect class="l0" x="168" y="0" width="10" height="10" rx="2" data-label="2026-03-23" data-value="0"><title>2026-03-23: 0</title></rect>
<rect class="l0" x="168" y="12" width="10" height="10" rx="2" data-label="2026-03-24" data-value="0"><title>2026-03-24: 0</title></rect>
<rect class="l0" x="168" y="24" width="10" height="10" rx="2" data-label="2026-03-25" data-value="0"><title>2026-03-25: 0</title></rect>
<rect class="l0" x="168" y="36" width="10" height="10" rx="2" data-label="2026-03-26" data-value="0"><title>2026-03-26: 0</title></rect>
<rect class="l0" x="168" y="48" width="10" height="10" rx="2" data-label="2026-03-27" data-value="0"><title>2026-03-27: 0</title></rect>
<rect class="l0" x="168" y="60" width="10" height="10" rx="2" data-label="2026-03-28" data-value="0"><title>2026-03-28: 0</title></rect>
<rect class="l0" x="168" y="72" width="10" height="10" rx="2" data-label="2026-03-29" data-value="0"><title>2026-03-29: 0</title></rect>
<rect class="l0" x="180" y="0" width="10" height="10" rx="2" data-label="2026-03-30" data-value="0"><title>2026-03-30: 0</title></rect>
<rect class="l0" x="180" y="12" width="10" height="10" rx="2" data-label="2026-03-31" data-value="0"><title>2026-03-31: 0</title></rect>
<rect class="l0" x="180" y="24" width="10" height="10" rx="2" data-label="2026-04-01" data-value="0"><title>2026-04-01: 0</title></rect>
<rect class="l0" x="180" y="36" width="10" height="10" rx="2" data-label="2026-04-02" data-value="0"><title>2026-04-02: 0</title></rect>
<rect class="l0" x="180" y="48" width="10" height="10" rx="2" data-label="2026-04-03" data-value="0"><title>2026-04-03: 0</title></rect>
<rect class="l0" x="180" y="60" width="10" height="10" rx="2" data-label="2026-04-04" data-value="0"><title>2026-04-04: 0</title></rect>
<rect class="l0" x="180" y="72" width="10" height="10" rx="2" data-label="2026-04-05" data-value="0"><title>2026-04-05: 0</title></rect>
<rect class="l0" x="192" y="0" width="10" height="10" rx="2" data-label="2026-04-06" data-value="0"><title>2026-04-06: 0</title></rect>
<rect class="l0" x="192" y="12" width="10" height="10" rx="2" data-label="2026-04-07" data-value="0"><title>2026-04-07: 0</title></rect>
<rect class="l0" x="192" y="24" width="10" height="10" rx="2" data-label="2026-04-08" data-value="0"><title>2026-04-08: 0</title></rect>
<rect class="l0" x="192" y="36" width="10" height="10" rx="2" data-label="2026-04-09" data-value="0"><title>2026-04-09: 0</title></rect>
<rect class="l0" x="192" y="48" width="10" height="10" rx="2" data-label="2026-04-10" data-value="0"><title>2026-04-10: 0</title></rect>
<rect class="l0" x="192" y="60" width="10" height="10" rx="2" data-label="2026-04-11" data-value="0"><title>2026-04-11: 0</title></rect>
<rect class="l0" x="192" y="72" width="10" height="10" rx="2" data-label="2026-04-12" data-value="0"><title>2026-04-12: 0</title></rect>
<rect class="l0" x="204" y="0" width="10" height="10" rx="2" data-label="2026-04-13" data-value="0"><title>2026-04-13: 0</title></rect>
<rect class="l0" x="204" y="12" width="10" height="10" rx="2" data-label="2026-04-14" data-value="0"><title>2026-04-14: 0</title></rect>
<rect class="l0" x="204" y="24" width="10" height="10" rx="2" data-label="2026-04-15" data-value="0"><title>2026-04-15: 0</title></rect>
<rect class="l0" x="204" y="36" width="10" height="10" rx="2" data-label="2026-04-16" data-value="0"><title>2026-04-16: 0</title></rect>
<rect class="l0" x="204" y="48" width="10" height="10" rx="2" data-label="2026-04-17" data-value="0"><title>2026-04-17: 0</title></rect>
<rect class="l0" x="204" y="60" width="10" height="10" rx="2" data-label="2026-04-18" data-value="0"><title>2026-04-18: 0</title></rect>
<rect class="l0" x="204" y="72" width="10" height="10" rx="2" data-label="2026-04-19" data-value="0"><title>2026-04-19: 0</title></rect>
<rect class="l0" x="216" y="0" width="10" height="10" rx="2" data-label="2026-04-20" data-value="0"><title>2026-04-20: 0</title></rect>
<rect class="l0" x="216" y="12" width="10" height="10" rx="2" data-label="2026-04-21" data-value="0"><title>2026-04-21: 0</title></rect>
<rect class="l0" x="216" y="24" width="10" height="10" rx="2" data-label="2026-04-22" data-value="0"><title>2026-04-22: 0</title></rect>
<rect class="l0" x="216" y="36" width="10" height="10" rx="2" data-label="2026-04-23" data-value="0"><title>2026-04-23: 0</title></rect>
<rect class="l0" x="216" y="48" width="10" height="10" rx="2" data-label="2026-04-24" data-value="0"><title>2026-04-24: 0</title></rect>
<rect class="l0" x="216" y="60" width="10" height="10" rx="2" data-label="2026-04-25" data-value="0"><title>2026-04-25: 0</title></rect>
<rect class="l0" x="216" y="72" width="10" height="10" rx="2" data-label="2026-04-26" data-value="0"><title>2026-04-26: 0</title></rect>
<rect class="l0" x="228" y="0" width="10" height="10" rx="2" data-label="2026-04-27" data-value="0"><title>2026-04-27: 0</title></rect>
<rect class="l0" x="228" y="12" width="10" height="10" rx="2" data-label="2026-04-28" data-value="0"><title>2026-04-28: 0</title></rect>
<rect class="l0" x="228" y="24" width="10" height="10" rx="2" data-label="2026-04-29" data-value="0"><title>2026-04-29: 0</title></rect>
<rect class="l0" x="228" y="36" width="10" height="10" rx="2" data-label="2026-04-30" data-value="0"><title>2026-04-30: 0</title></rect>
<rect class="l0" x="228" y="48" width="10" height="10" rx="2" data-label="2026-05-01" data-value="0"><title>2026-05-01: 0</title></rect>
<rect class="l0" x="228" y="60" width="10" height="10" rx="2" data-label="2026-05-02" data-value="0"><title>2026-05-02: 0</title></rect>
<rect class="l0" x="228" y="72" width="10" height="10" rx="2" data-label="2026-05-03" data-value="0"><title>2026-05-03: 0</title></rect>
<rect class="l0" x="240" y="0" width="10" height="10" rx="2" data-label="2026-05-04" data-value="0"><title>2026-05-04: 0</title></rect>
<rect class="l0" x="240" y="12" width="10" height="10" rx="2" data-label="2026-05-05" data-value="0"><title>2026-05-05: 0</title></rect>
<rect class="l0" x="240" y="24" width="10" height="10" rx="2" data-label="2026-05-06" data-value="0"><title>2026-05-06: 0</title></rect>
<rect class="l0" x="240" y="36" width="10" height="10" rx="2" data-label="2026-05-07" data-value="0"><title>2026-05-07: 0</title></rect>
<rect class="l0" x="240" y="48" width="10" height="10" rx="2" data-label="2026-05-08" data-value="0"><title>2026-05-08: 0</title></rect>
<rect class="l0" x="240" y="60" width="10" height="10" rx="2" data-label="2026-05-09" data-value="0"><title>2026-05-09: 0</title></rect>
<rect class="l0" x="240" y="72" width="10" height="10" rx="2" data-label="2026-05-10" data-value="0"><title>2026-05-10: 0</title></rect>
<rect class="l0" x="252" y="0" width="10" height="10" rx="2" data-label="2026-05-11" data-value="0"><title>2026-05-11: 0</title></rect>
<rect class="l0" x="252" y="12" width="10" height="10" rx="2" data-label="2026-05-12" data-value="0"><title>2026-05-12: 0</title></rect>
<rect class="l0" x="252" y="24" width="10" height="10" rx="2" data-label="2026-05-13" data-value="0"><title>2026-05-13: 0</title></rect>
<rect class="l0" x="252" y="36" width="10" height="10" rx="2" data-label="2026-05-14" data-value="0"><title>2026-05-14: 0</title></rect>
<rect class="l0" x="252" y="48" width="10" height="10" rx="2" data-label="2026-05-15" data-value="0"><title>2026-05-15: 0</title></rect>
<rect class="l0" x="252" y="60" width="10" height="10" rx="2" data-label="2026-05-16" data-value="0"><title>2026-05-16: 0</title></rect>
<rect class="l0" x="252" y="72" width="10" height="10" rx="2" data-label="2026-05-17" data-value="0"><title>2026-05-17: 0</title></rect>
<rect class="l0" x="264" y="0" width="10" height="10" rx="2" data-label="2026-05-18" data-value="0"><title>2026-05-18: 0</title></rect>
<rect class="l0" x="264" y="12" width="10" height="10" rx="2" data-label="2026-05-19" data-value="0"><title>2026-05-19: 0</title></rect>
<rect class="l0" x="264" y="24" width="10" height="10" rx="2" data-label="2026-05-20" data-value="0"><title>2026-05-20: 0</title></rect>
<rect class="l0" x="264" y="36" width="10" height="10" rx="2" data-label="2026-05-21" data-value="0"><title>2026-05-21: 0</title></rect>
<rect class="l0" x="264" y="48" width="10" height="10" rx="2" data-label="2026-05-22" data-value="0"><title>2026-05-22: 0</title></rect>
<rect class="l0" x="264" y="60" width="10" height="10" rx="2" data-label="2026-05-23" data-value="0"><title>2026-05-23: 0</title></rect>
<rect class="l0" x="264" y="72" width="10" height="10" rx="2" data-label="2026-05-24" data-value="0"><title>2026-05-24: 0</title></rect>
<rect class="l0" x="276" y="0" width="10" height="10" rx="2" data-label="2026-05-25" data-value="0"><title>2026-05-25: 0</title></rect>
<rect class="l0" x="276" y="12" width="10" height="10" rx="2" data-label="2026-05-26" data-value="0"><title>2026-05-26: 0</title></rect>
<rect class="l0" x="276" y="24" width="10" height="10" rx="2" data-label="2026-05-27" data-value="0"><title>2026-05-27: 0</title></rect>
<rect class="l0" x="276" y="36" width="10" height="10" rx="2" data-label="2026-05-28" data-value="0"><title>2026-05-28: 0</title></rect>
<rect class="l0" x="276" y="48" width="10" height="10" rx="2" data-label="2026-05-29" data-value="0"><title>2026-05-29: 0</title></rect>
<rect class="l0" x="276" y="60" width="10" height="10" rx="2" data-label="2026-05-30" data-value="0"><title>2026-05-30: 0</title></rect>
<rect class="l0" x="276" y="72" width="10" height="10" rx="2" data-label="2026-05-31" data-value="0"><title>2026-05-31: 0</title></rect>
<rect class="l0" x="288" y="0" width="10" height="10" rx="2" data-label="2026-06-01" data-value="0"><title>2026-06-01: 0</title></rect>
<rect class="l0" x="288" y="12" width="10" height="10" rx="2" data-label="2026-06-02" data-value="0"><title>2026-06-02: 0</title></rect>
<rect class="l0" x="288" y="24" width="10" height="10" rx="2" data-label="2026-06-03" data-value="0"><title>2026-06-03: 0</title></rect>
<rect class="l0" x="288" y="36" width="10" height="10" rx="2" data-label="2026-06-04" data-value="0"><title>2026-06-04: 0</title></rect>
<rect class="l0" x="288" y="48" width="10" height="10" rx="2" data-label="2026-06-05" data-value="0"><title>2026-06-05: 0</title></rect>
<rect class="l0" x="288" y="60" width="10" height="10" rx="2" data-label="2026-06-06" data-value="0"><title>2026-06-06: 0</title></rect>
<rect class="l0" x="288" y="72" width="10" height="10" rx="2" data-label="2026-06-07" data-value="0"><title>2026-06-07: 0</title></rect>
<rect class="l0" x="300" y="0" width="10" height="10" rx="2" data-label="2026-06-08" data-value="0"><title>2026-06-08: 0</title></rect>
<rect class="l0" x="300" y="12" width="10" height="10" rx="2" data-label="2026-06-09" data-value="0"><title>2026-06-09: 0</title></rect>
<rect class="l0" x="300" y="24" width="10" height="10" rx="2" data-label="2026-06-10" data-value="0"><title>2026-06-10: 0</title></rect>
<rect class="l0" x="300" y="36" width="10" height="10" rx="2" data-label="2026-06-11" data-value="0"><title>2026-06-11: 0</title></rect>
<rect class="l0" x="300" y="48" width="10" height="10" rx="2" data-label="2026-06-12" data-value="0"><title>2026-06-12: 0</title></rect>
<rect class="l0" x="300" y="60" width="10" height="10" rx="2" data-label="2026-06-13" data-value="0"><title>2026-06-13: 0</title></rect>
<rect class="l0" x="300" y="72" width="10" height="10" rx="2" data-label="2026-06-14" data-value="0"><title>2026-06-14: 0</title></rect>
<rect class="l0" x="312" y="0" width="10" height="10" rx="2" data-label="2026-06-15" data-value="0"><title>2026-06-15: 0</title></rect>
<rect class="l0" x="312" y="12" width="10" height="10" rx="2" data-label="2026-06-16" data-value="0"><title>2026-06-16: 0</title></rect>
<rect class="l0" x="312" y="24" width="10" height="10" rx="2" data-label="2026-06-17" data-value="0"><title>2026-06-17: 0</title></rect>
<rect class="l0" x="312" y="36" width="10" height="10" rx="2" data-label="2026-06-18" data-value="0"><title>2026-06-18: 0</title></rect>
<rect class="l0" x="312" y="48" width="10" height="10" rx="2" data-label="2026-06-19" data-value="0"><title>2026-06-19: 0</title></rect>
<rect class="l0" x="312" y="60" width="10" height="10" rx="2" data-label="2026-06-20" data-value="0"><title>2026-06-20: 0</title></rect>
<rect class="l0" x="312" y="72" width="10" height="10" rx="2" data-label="2026-06-21" data-value="0"><title>2026-06-21: 0</title></rect>
<rect class="l0" x="324" y="0" width="10" height="10" rx="2" data-label="2026-06-22" data-value="0"><title>2026-06-22: 0</title></rect>
<rect class="l0" x="324" y="12" width="10" height="10" rx="2" data-label="2026-06-23" data-value="0"><title>2026-06-23: 0</title></rect>
<rect class="l0" x="324" y="24" width="10" height="10" rx="2" data-label="2026-06-24" data-value="0"><title>2026-06-24: 0</title></rect>
<rect class="l0" x="324" y="36" width="10" height="10" rx="2" data-label="2026-06-25" data-value="0"><title>2026-06-25: 0</title></rect>
<rect class="l0" x="324" y="48" width="10" height="10" rx="2" data-label="2026-06-26" data-value="0"><title>2026-06-26: 0</title></rect>
<rect class="l0" x="324" y="60" width="10" height="10" rx="2" data-label="2026-06-27" data-value="0"><title>2026-06-27: 0</title></rect>
<rect class="l0" x="324" y="72" width="10" height="10" rx="2" data-label="2026-06-28" data-value="0"><title>2026-06-28: 0</title></rect>
<rect class="l0" x="336" y="0" width="10" height="10" rx="2" data-label="2026-06-29" data-value="0"><title>2026-06-29: 0</title></rect>
<rect class="l0" x="336" y="12" width="10" height="10" rx="2" data-label="2026-06-30" data-value="0"><title>2026-06-30: 0</title></rect>
<rect class="l0" x="336" y="24" width="10" height="10" rx="2" data-label="2026-07-01" data-value="0"><title>2026-07-01: 0</title></rect>
<rect class="l0" x="336" y="36" width="10" height="10" rx="2" data-label="2026-07-02" data-value="0"><title>2026-07-02: 0</title></rect>
<rect class="l0" x="336" y="48" width="10" height="10" rx="2" data-label="2026-07-03" data-value="0"><title>2026-07-03: 0</title></rect>
<rect class="l0" x="336" y="60" width="10" height="10" rx="2" data-label="2026-07-04" data-value="0"><title>2026-07-04: 0</title></rect>
<rect class="l0" x="336" y="72" width="10" height="10" rx="2" data-label="2026-07-05" data-value="0"><title>2026-07-05: 0</title></rect>
<rect class="l0" x="348" y="0" width="10" height="10" rx="2" data-label="2026-07-06" data-value="0"><title>2026-07-06: 0</title></rect>
<rect class="l0" x="348" y="12" width="10" height="10" rx="2" data-label="2026-07-07" data-value="0"><title>2026-07-07: 0</title></rect>
<rect class="l0" x="348" y="24" width="10" height="10" rx="2" data-label="2026-07-08" data-value="0"><title>2026-07-08: 0</title></rect>
<rect class="l0" x="348" y="36" width="10" height="10" rx="2" data-label="2026-07-09" data-value="0"><title>2026-07-09: 0</title></rect>
<rect class="l0" x="348" y="48" width="10" height="10" rx="2" data-label="2026-07-10" data-value="0"><title>2026-07-10: 0</title></rect>
<rect class="l0" x="348" y="60" width="10" height="10" rx="2" data-label="2026-07-11" data-value="0"><title>2026-07-11: 0</title></rect>
<rect class="l0" x="348" y="72" width="10" height="10" rx="2" data-label="2026-07-12" data-value="0"><title>2026-07-12: 0</title></rect>
<rect class="l0" x="360" y="0" width="10" height="10" rx="2" data-label="2026-07-13" data-value="0"><title>2026-07-13: 0</title></rect>
<rect class="l0" x="360" y="12" width="10" height="10" rx="2" data-label="2026-07-14" data-value="0"><title>2026-07-14: 0</title></rect>
<rect class="l0" x="360" y="24" width="10" height="10" rx="2" data-label="2026-07-15" data-value="0"><title>2026-07-15: 0</title></rect>
<rect class="l0" x="360" y="36" width="10" height="10" rx="2" data-label="2026-07-16" data-value="0"><title>2026-07-16: 0</title></rect>
<rect class="l0" x="360" y="48" width="10" height="10" rx="2" data-label="2026-07-17" data-value="0"><title>2026-07-17: 0</title></rect>
<rect class="l0" x="360" y="60" width="10" height="10" rx="2" data-label="2026-07-18" data-value="0"><title>2026-07-18: 0</title></rect>
<rect class="l0" x="360" y="72" width="10" height="10" rx="2" data-label="2026-07-19" data-value="0"><title>2026-07-19: 0</title></rect>
<rect class="l0" x="372" y="0" width="10" height="10" rx="2" data-label="2026-07-20" data-value="0"><title>2026-07-20: 0</title></rect>
<rect class="l0" x="372" y="12" width="10" height="10" rx="2" data-label="2026-07-21" data-value="0"><title>2026-07-21: 0</title></rect>
<rect class="l0" x="372" y="24" width="10" height="10" rx="2" data-label="2026-07-22" data-value="0"><title>2026-07-22: 0</title></rect>
<rect class="l0" x="372" y="36" width="10" height="10" rx="2" data-label="2026-07-23" data-value="0"><title>2026-07-23: 0</title></rect>
<rect class="l0" x="372" y="48" width="10" height="10" rx="2" data-label="2026-07-24" data-value="0"><title>2026-07-24: 0</title></rect>
<rect class="l0" x="372" y="60" width="10" height="10" rx="2" data-label="2026-07-25" data-value="0"><title>2026-07-25: 0</title></rect>
<rect class="l0" x="372" y="72" width="10" height="10" rx="2" data-label="2026-07-26" data-value="0"><title>2026-07-26: 0</title></rect>
<rect class="l0" x="384" y="0" width="10" height="10" rx="2" data-label="2026-07-27" data-value="0"><title>2026-07-27: 0</title></rect>
<rect class="l0" x="384" y="12" width="10" height="10" rx="2" data-label="2026-07-28" data-value="0"><title>2026-07-28: 0</title></rect>
<rect class="l0" x="384" y="24" width="10" height="10" rx="2" data-label="2026-07-29" data-value="0"><title>2026-07-29: 0</title></rect>
<rect class="l0" x="384" y="36" width="10" height="10" rx="2" data-label="2026-07-30" data-value="0"><title>2026-07-30: 0</title></rect>
<rect class="l0" x="384" y="48" width="10" height="10" rx="2" data-label="2026-07-31" data-value="0"><title>2026-07-31: 0</title></rect>
<rect class="l0" x="384" y="60" width="10" height="10" rx="2" data-label="2026-08-01" data-value="0"><title>2026-08-01: 0</title></rect>
<rect class="l0" x="384" y="72" width="10" height="10" rx="2" data-label="2026-08-02" data-value="0"><title>2026-08-02: 0</title></rect>
<rect class="l0" x="396" y="0" width="10" height="10" rx="2" data-label="2026-08-03" data-value="0"><title>2026-08-03: 0</title></rect>
<rect class="l0" x="396" y="12" width="10" height="10" rx="2" data-label="2026-08-04" data-value="0"><title>2026-08-04: 0</title></rect>
<rect class="l0" x="396" y="24" width="10" height="10" rx="2" data-label="2026-08-05" data-value="0"><title>2026-08-05: 0</title></rect>
<rect class="l0" x="396" y="36" width="10" height="10" rx="2" data-label="2026-08-06" data-value="0"><title>2026-08-06: 0</title></rect>
<rect class="l0" x="396" y="48" width="10" height="10" rx="2" data-label="2026-08-07" data-value="0"><title>2026-08-07: 0</title></rect>
<rect class="l0" x="396" y="60" width="10" height="10" rx="2" data-label="2026-08-08" data-value="0"><title>2026-08-08: 0</title></rect>
<rect class="l0" x="396" y="72" width="10" height="10" rx="2" data-label="2026-08-09" data-value="0"><title>2026-08-09: 0</title></rect>
<rect class="l0" x="408" y="0" width="10" height="10" rx="2" data-label="2026-08-10" data-value="0"><title>2026-08-10: 0</title></rect>
<rect class="l0" x="408" y="12" width="10" height="10" rx="2" data-label="2026-08-11" data-value="0"><title>2026-08-11: 0</title></rect>
<rect class="l0" x="408" y="24" width="10" height="10" rx="2" data-label="2026-08-12" data-value="0"><title>2026-08-12: 0</title></rect>
<rect class="l0" x="408" y="36" width="10" height="10" rx="2" data-label="2026-08-13" data-value="0"><title>2026-08-13: 0</title></rect>
<rect class="l0" x="408" y="48" width="10" height="10" rx="2" data-label="2026-08-14" data-value="0"><title>2026-08-14: 0</title></rect>
<rect class="l0" x="408" y="60" width="10" height="10" rx="2" data-label="2026-08-15" data-value="0"><title>2026-08-15: 0</title></rect>
<rect class="l0" x="408" y="72" width="10" height="10" rx="2" data-label="2026-08-16" data-value="0"><title>2026-08-16: 0</title></rect>
<rect class="l0" x="420" y="0" width="10" height="10" rx="2" data-label="2026-08-17" data-value="0"><title>2026-08-17: 0</title></rect>
<rect class="l0" x="420" y="12" width="10" height="10" rx="2" data-label="2026-08-18" data-value="0"><title>2026-08-18: 0</title></rect>
<rect class="l0" x="420" y="24" width="10" height="10" rx="2" data-label="2026-08-19" data-value="0"><title>2026-08-19: 0</title></rect>
<rect class="l0" x="420" y="36" width="10" height="10" rx="2" data-label="2026-08-20" data-value="0"><title>2026-08-20: 0</title></rect>
<rect class="l0" x="420" y="48" width="10" height="10" rx="2" data-label="2026-08-21" data-value="0"><title>2026-08-21: 0</title></rect>
<rect class="l0" x="420" y="60" width="10" height="10" rx="2" data-label="2026-08-22" data-value="0"><title>2026-08-22: 0</title></rect>
<rect class="l0" x="420" y="72" width="10" height="10" rx="2" data-label="2026-08-23" data-value="0"><title>2026-08-23: 0</title></rect>
<rect class="l0" x="432" y="0" width="10" height="10" rx="2" data-label="2026-08-24" data-value="0"><title>2026-08-24: 0</title></rect>
<rect class="l0" x="432" y="12" width="10" height="10" rx="2" data-label="2026-08-25" data-value="0"><title>2026-08-25: 0</title></rect>
<rect class="l0" x="432" y="24" width="10" height="10" rx="2" data-label="2026-08-26" data-value="0"><title>2026-08-26: 0</title></rect>
<rect class="l0" x="432" y="36" width="10" height="10" rx="2" data-label="2026-08-27" data-value="0"><title>2026-08-27: 0</title></rect>
<rect class="l0" x="432" y="48" width="10" height="10" rx="2" data-label="2026-08-28" data-value="0"><title>2026-08-28: 0</title></rect>
<rect class="l0" x="432" y="60" width="10" height="10" rx="2" data-label="2026-08-29" data-value="0"><title>2026-08-29: 0</title></rect>
<rect class="l0" x="432" y="72" width="10" height="10" rx="2" data-label="2026-08-30" data-value="0"><title>2026-08-30: 0</title></rect>
<rect class="l0" x="444" y="0" width="10" height="10" rx="2" data-label="2026-08-31" data-value="0"><title>2026-08-31: 0</title></rect>
<rect class="l0" x="444" y="12" width="10" height="10" rx="2" data-label="2026-09-01" data-value="0"><title>2026-09-01: 0</title></rect>
<rect class="l0" x="444" y="24" width="10" height="10" rx="2" data-label="2026-09-02" data-value="0"><title>2026-09-02: 0</title></rect>
<rect class="l0" x="444" y="36" width="10" height="10" rx="2" data-label="2026-09-03" data-value="0"><title>2026-09-03: 0</title></rect>
<rect class="l0" x="444" y="48" width="10" height="10" rx="2" data-label="2026-09-04" data-value="0"><title>2026-09-04: 0</title></rect>
<rect class="l0" x="444" y="60" width="10" height="10" rx="2" data-label="2026-09-05" data-value="0"><title>2026-09-05: 0</title></rect>
<rect class="l0" x="444" y="72" width="10" height="10" rx="2" data-label="2026-09-06" data-value="0"><title>2026-09-06: 0</title></rect>
<rect class="l0" x="456" y="0" width="10" height="10" rx="2" data-label="2026-09-07" data-value="0"><title>2026-09-07: 0</title></rect>
<rect class="l0" x="456" y="12" width="10" height="10" rx="2" data-label="2026-09-08" data-value="0"><title>2026-09-08: 0</title></rect>
<rect class="l0" x="456" y="24" width="10" height="10" rx="2" data-label="2026-09-09" data-value="0"><title>2026-09-09: 0</title></rect>
<rect class="l0" x="456" y="36" width="10" height="10" rx="2" data-label="2026-09-10" data-value="0"><title>2026-09-10: 0</title></rect>
<rect class="l0" x="456" y="48" width="10" height="10" rx="2" data-label="2026-09-11" data-value="0"><title>2026-09-11: 0</title></rect>
<rect class="l0" x="456" y="60" width="10" height="10" rx="2" data-label="2026-09-12" data-value="0"><title>2026-09-12: 0</title></rect>
<rect class="l0" x="456" y="72" width="10" height="10" rx="2" data-label="2026-09-13" data-value="0"><title>2026-09-13: 0</title></rect>
<rect class="l0" x="468" y="0" width="10" height="10" rx="2" data-label="2026-09-14" data-value="0"><title>2026-09-14: 0</title></rect>
<rect class="l0" x="468" y="12" width="10" height="10" rx="2" data-label="2026-09-15" data-value="0"><title>2026-09-15: 0</title></rect>
<rect class="l0" x="468" y="24" width="10" height="10" rx="2" data-label="2026-09-16" data-value="0"><title>2026-09-16: 0</title></rect>
<rect class="l0" x="468" y="36" width="10" height="10" rx="2" data-label="2026-09-17" data-value="0"><title>2026-09-17: 0</title></rect>
<rect class="l0" x="468" y="48" width="10" height="10" rx="2" data-label="2026-09-18" data-value="0"><title>2026-09-18: 0</title></rect>
<rect class="l0" x="468" y="60" width="10" height="10" rx="2" data-label="2026-09-19" data-value="0"><title>2026-09-19: 0</title></rect>
<rect class="l0" x="468" y="72" width="10" height="10" rx="2" data-label="2026-09-20" data-value="0"><title>2026-09-20: 0</title></rect>
<rect class="l0" x="480" y="0" width="10" height="10" rx="2" data-label="2026-09-21" data-value="0"><title>2026-09-21: 0</title></rect>
<rect class="l0" x="480" y="12" width="10" height="10" rx="2" data-label="2026-09-22" data-value="0"><title>2026-09-22: 0</title></rect>
<rect class="l0" x="480" y="24" width="10" height="10" rx="2" data-label="2026-09-23" data-value="0"><title>2026-09-23: 0</title></rect>
<rect class="l0" x="480" y="36" width="10" height="10" rx="2" data-label="2026-09-24" data-value="0"><title>2026-09-24: 0</title></rect>
<rect class="l0" x="480" y="48" width="10" height="10" rx="2" data-label="2026-09-25" data-value="0"><title>2026-09-25: 0</title></rect>
<rect class="l0" x="480" y="60" width="10" height="10" rx="2" data-label="2026-09-26" data-value="0"><title>2026-09-26: 0</title></rect>
<rect class="l0" x="480" y="72" width="10" height="10" rx="2" data-label="2026-09-27" data-value="0"><title>2026-09-27: 0</title></rect>
<rect class="l0" x="492" y="0" width="10" height="10" rx="2" data-label="2026-09-28" data-value="0"><title>2026-09-28: 0</title></rect>
<rect class="l0" x="492" y="12" width="10" height="10" rx="2" data-label="2026-09-29" data-value="0"><title>2026-09-29: 0</title></rect>
<rect class="l0" x="492" y="24" width="10" height="10" rx="2" data-label="2026-09-30" data-value="0"><title>2026-09-30: 0</title></rect>
<rect class="l0" x="492" y="36" width="10" height="10" rx="2" data-label="2026-10-01" data-value="0"><title>2026-10-01: 0</title></rect>
<rect class="l0" x="492" y="48" width="10" height="10" rx="2" data-label="2026-10-02" data-value="0"><title>2026-10-02: 0</title></rect>
<rect class="l0" x="492" y="60" width="10" height="10" rx="2" data-label="2026-10-03" data-value="0"><title>2026-10-03: 0</title></rect>
<rect class="l0" x="492" y="72" width="10" height="10" rx="2" data-label="2026-10-04" data-value="0"><title>2026-10-04: 0</title></rect>
<rect class="l0" x="504" y="0" width="10" height="10" rx="2" data-label="2026-10-05" data-value="0"><title>2026-10-05: 0</title></rect>
<rect class="l0" x="504" y="12" width="10" height="10" rx="2" data-label="2026-10-06" data-value="0"><title>2026-10-06: 0</title></rect>
<rect class="l0" x="504" y="24" width="10" height="10" rx="2" data-label="2026-10-07" data-value="0"><title>2026-10-07: 0</title></rect>
<rect class="l0" x="504" y="36" width="10" height="10" rx="2" data-label="2026-10-08" data-value="0"><title>2026-10-08: 0</title></rect>
<rect class="l0" x="504" y="48" width="10" height="10" rx="2" data-label="2026-10-09" data-value="0"><title>2026-10-09: 0</title></rect>
<rect class="l0" x="504" y="60" width="10" height="10" rx="2" data-label="2026-10-10" data-value="0"><title>2026-10-10: 0</title></rect>
<rect class="l0" x="504" y="72" width="10" height="10" rx="2" data-label="2026-10-11" data-value="0"><title>2026-10-11: 0</title></rect>
<rect class="l0" x="516" y="0" width="10" height="10" rx="2" data-label="2026-10-12" data-value="0"><title>2026-10-12: 0</title></rect>
<rect class="l0" x="516" y="12" width="10" height="10" rx="2" data-label="2026-10-13" data-value="0"><title>2026-10-13: 0</title></rect>
<rect class="l0" x="516" y="24" width="10" height="10" rx="2" data-label="2026-10-14" data-value="0"><title>2026-10-14: 0</title></rect>
<rect class="l0" x="516" y="36" width="10" height="10" rx="2" data-label="2026-10-15" data-value="0"><title>2026-10-15: 0</title></rect>
<rect class="l0" x="516" y="48" width="10" height="10" rx="2" data-label="2026-10-16" data-value="0"><title>2026-10-16: 0</title></rect>
<rect class="l0" x="516" y="60" width="10" height="10" rx="2" data-label="2026-10-17" data-value="0"><title>2026-10-17: 0</title></rect>
<rect class="l0" x="516" y="72" width="10" height="10" rx="2" data-label="2026-10-18" data-value="0"><title>2026-10-18: 0</title></rect>
<rect class="l0" x="528" y="0" width="10" height="10" rx="2" data-label="2026-10-19" data-value="0"><title>2026-10-19: 0</title></rect>
<rect class="l0" x="528" y="12" width="10" height="10" rx="2" data-label="2026-10-20" data-value="0"><title>2026-10-20: 0</title></rect>
<rect class="l0" x="528" y="24" width="10" height="10" rx="2" data-label="2026-10-21" data-value="0"><title>2026-10-21: 0</title></rect>
<rect class="l0" x="528" y="36" width="10" height="10" rx="2" data-label="2026-10-22" data-value="0"><title>2026-10-22: 0</title></rect>
<rect class="l0" x="528" y="48" width="10" height="10" rx="2" data-label="2026-10-23" data-value="0"><title>2026-10-23: 0</title></rect>
<rect class="l0" x="528" y="60" width="10" height="10" rx="2" data-label="2026-10-24" data-value="0"><title>2026-10-24: 0</title></rect>
<rect class="l0" x="528" y="72" width="10" height="10" rx="2" data-label="2026-10-25" data-value="0"><title>2026-10-25: 0</title></rect>
<rect class="l0" x="540" y="0" width="10" height="10" rx="2" data-label="2026-10-26" data-value="0"><title>2026-10-26: 0</title></rect>
<rect class="l0" x="540" y="12" width="10" height="10" rx="2" data-label="2026-10-27" data-value="0"><title>2026-10-27: 0</title></rect>
<rect class="l0" x="540" y="24" width="10" height="10" rx="2" data-label="2026-10-28" data-value="0"><title>2026-10-28: 0</title></rect>
<rect class="l0" x="540" y="36" width="10" height="10" rx="2" data-label="2026-10-29" data-value="0"><title>2026-10-29: 0</title></rect>
<rect class="l0" x="540" y="48" width="10" height="10" rx="2" data-label="2026-10-30" data-value="0"><title>2026-10-30: 0</title></rect>
<rect class="l0" x="540" y="60" width="10" height="10" rx="2" data-label="2026-10-31" data-value="0"><title>2026-10-31: 0</title></rect>
<rect class="l0" x="540" y="72" width="10" height="10" rx="2" data-label="2026-11-01" data-value="0"><title>2026-11-01: 0</title></rect>
<rect class="l0" x="552" y="0" width="10" height="10" rx="2" data-label="2026-11-02" data-value="0"><title>2026-11-02: 0</title></rect>
<rect class="l0" x="552" y="12" width="10" height="10" rx="2" data-label="2026-11-03" data-value="0"><title>2026-11-03: 0</title></rect>
<rect class="l0" x="552" y="24" width="10" height="10" rx="2" data-label="2026-11-04" data-value="0"><title>2026-11-04: 0</title></rect>
<rect class="l0" x="552" y="36" width="10" height="10" rx="2" data-label="2026-11-05" data-value="0"><title>2026-11-05: 0</title></rect>
<rect class="l0" x="552" y="48" width="10" height="10" rx="2" data-label="2026-11-06" data-value="0"><title>2026-11-06: 0</title></rect>
<rect class="l0" x="552" y="60" width="10" height="10" rx="2" data-label="2026-11-07" data-value="0"><title>2026-11-07: 0</title></rect>
<rect class="l0" x="552" y="72" width="10" height="10" rx="2" data-label="2026-11-08" data-value="0"><title>2026-11-08: 0</title></rect>
<rect class="l0" x="564" y="0" width="10" height="10" rx="2" data-label="2026-11-09" data-value="0"><title>2026-11-09: 0</title></rect>
<rect class="l0" x="564" y="12" width="10" height="10" rx="2" data-label="2026-11-10" data-value="0"><title>2026-11-10: 0</title></rect>
<rect class="l0" x="564" y="24" width="10" height="10" rx="2" data-label="2026-11-11" data-value="0"><title>2026-11-11: 0</title></rect>
<rect class="l0" x="564" y="36" width="10" height="10" rx="2" data-label="2026-11-12" data-value="0"><title>2026-11-12: 0</title></rect>
<rect class="l0" x="564" y="48" width="10" height="10" rx="2" data-label="2026-11-13" data-value="0"><title>2026-11-13: 0</title></rect>
<rect class="l0" x="564" y="60" width="10" height="10" rx="2" data-label="2026-11-14" data-value="0"><title>2026-11-14: 0</title></rect>
<rect class="l0" x="564" y="72" width="10" height="10" rx="2" data-label="2026-11-15" data-value="0"><title>2026-11-15: 0</title></rect>
<rect class="l0" x="576" y="0" width="10" height="10" rx="2" data-label="2026-11-16" data-value="0"><title>2026-11-16: 0</title></rect>
<rect class="l0" x="576" y="12" width="10" height="10" rx="2" data-label="2026-11-17" data-value="0"><title>2026-11-17: 0</title></rect>
<rect class="l0" x="576" y="24" width="10" height="10" rx="2" data-label="2026-11-18" data-value="0"><title>2026-11-18: 0</title></rect>
<rect class="l0" x="576" y="36" width="10" height="10" rx="2" data-label="2026-11-19" data-value="0"><title>2026-11-19: 0</title></rect>
<rect class="l0" x="576" y="48" width="10" height="10" rx="2" data-label="2026-11-20" data-value="0"><title>2026-11-20: 0</title></rect>
<rect class="l0" x="576" y="60" width="10" height="10" rx="2" data-label="2026-11-21" data-value="0"><title>2026-11-21: 0</title></rect>
<rect class="l0" x="576" y="72" width="10" height="10" rx="2" data-label="2026-11-22" data-value="0"><title>2026-11-22: 0</title></rect>
<rect class="l0" x="588" y="0" width="10" height="10" rx="2" data-label="2026-11-23" data-value="0"><title>2026-11-23: 0</title></rect>
<rect class="l0" x="588" y="12" width="10" height="10" rx="2" data-label="2026-11-24" data-value="0"><title>2026-11-24: 0</title></rect>
<rect class="l0" x="588" y="24" width="10" height="10" rx="2" data-label="2026-11-25" data-value="0"><title>2026-11-25: 0</title></rect>
<rect class="l0" x="588" y="36" width="10" height="10" rx="2" data-label="2026-11-26" data-value="0"><title>2026-11-26: 0</title></rect>
<rect class="l0" x="588" y="48" width="10" height="10" rx="2" data-label="2026-11-27" data-value="0"><title>2026-11-27: 0</title></rect>
<rect class="l0" x="588" y="60" width="10" height="10" rx="2" data-label="2026-11-28" data-value="0"><title>2026-11-28: 0</title></rect>
<rect class="l0" x="588" y="72" width="10" height="10" rx="2" data-label="2026-11-29" data-value="0"><title>2026-11-29: 0</title></rect>
<rect class="l0" x="600" y="0" width="10" height="10" rx="2" data-label="2026-11-30" data-value="0"><title>2026-11-30: 0</title></rect>
<rect class="l0" x="600" y="12" width="10" height="10" rx="2" data-label="2026-12-01" data-value="0"><title>2026-12-01: 0</title></rect>
<rect class="l0" x="600" y="24" width="10" height="10" rx="2" data-label="2026-12-02" data-value="0"><title>2026-12-02: 0</title></rect>
<rect class="l0" x="600" y="36" width="10" height="10" rx="2" data-label="2026-12-03" data-value="0"><title>2026-12-03: 0</title></rect>
<rect class="l0" x="600" y="48" width="10" height="10" rx="2" data-label="2026-12-04" data-value="0"><title>2026-12-04: 0</title></rect>
<rect class="l0" x="600" y="60" width="10" height="10" rx="2" data-label="2026-12-05" data-value="0"><title>2026-12-05: 0</title></rect>
<rect class="l0" x="600" y="72" width="10" height="10" rx="2" data-label="2026-12-06" data-value="0"><title>2026-12-06: 0</title></rect>
<rect class="l0" x="612" y="0" width="10" height="10" rx="2" data-label="2026-12-07" data-value="0"><title>2026-12-07: 0</title></rect>
<rect class="l0" x="612" y="12" width="10" height="10" rx="2" data-label="2026-12-08" data-value="0"><title>2026-12-08: 0</title></rect>
<rect class="l0" x="612" y="24" width="10" height="10" rx="2" data-label="2026-12-09" data-value="0"><title>2026-12-09: 0</title></rect>
<rect class="l0" x="612" y="36" width="10" height="10" rx="2" data-label="2026-12-10" data-value="0"><title>2026-12-10: 0</title></rect>
<rect class="l0" x="612" y="48" width="10" height="10" rx="2" data-label="2026-12-11" data-value="0"><title>2026-12-11: 0</title></rect>
<rect class="l0" x="612" y="60" width="10" height="10" rx="2" data-label="2026-12-12" data-value="0"><title>2026-12-12: 0</title></rect>
<rect class="l0" x="612" y="72" width="10" height="10" rx="2" data-label="2026-12-13" data-value="0"><title>2026-12-13: 0</title></rect>
<rect class="l0" x="624" y="0" width="10" height="10" rx="2" data-label="2026-12-14" data-value="0"><title>2026-12-14: 0</title></rect>
<rect class="l0" x="624" y="12" width="10" height="10" rx="2" data-label="2026-12-15" data-value="0"><title>2026-12-15: 0</title></rect>
<rect class="l0" x="624" y="24" width="10" height="10" rx="2" data-label="2026-12-16" data-value="0"><title>2026-12-16: 0</title></rect>
<rect class="l0" x="624" y="36" width="10" height="10" rx="2" data-label="2026-12-17" data-value="0"><title>2026-12-17: 0</title></rect>
<rect class="l0" x="624" y="48" width="10" height="10" rx="2" data-label="2026-12-18" data-value="0"><title>2026-12-18: 0</title></rect>
<rect class="l0" x="624" y="60" width="10" height="10" rx="2" data-label="2026-12-19" data-value="0"><title>2026-12-19: 0</title></rect>
<rect class="l0" x="624" y="72" width="10" height="10" rx="2" data-label="2026-12-20" data-value="0"><title>2026-12-20: 0</title></rect>
<rect class="l0" x="636" y="0" width="10" height="10" rx="2" data-label="2026-12-21" data-value="0"><title>2026-12-21: 0</title></rect>
<rect class="l0" x="636" y="12" width="10" height="10" rx="2" data-label="2026-12-22" data-value="0"><title>2026-12-22: 0</title></rect>
<rect class="l0" x="636" y="24" width="10" height="10" rx="2" data-label="2026-12-23" data-value="0"><title>2026-12-23: 0</title></rect>
<rect class="l0" x="636" y="36" width="10" height="10" rx="2" data-label="2026-12-24" data-value="0"><title>2026-12-24: 0</title></rect>
<rect class="l0" x="636" y="48" width="10" height="10" rx="2" data-label="2026-12-25" data-value="0"><title>2026-12-25: 0</title></rect>
<rect class="l0" x="636" y="60" width="10" height="10" rx="2" data-label="2026-12-26" data-value="0"><title>2026-12-26: 0</title></rect>
<rect class="l0" x="636" y="72" width="10" height="10" rx="2" data-label="2026-12-27" data-value="0"><title>2026-12-27: 0</title></rect>
<rect class="l0" x="648" y="0" width="10" height="10" rx="2" data-label="2026-12-28" data-value="0"><title>2026-12-28: 0</title></rect>
<rect class="l0" x="648" y="12" width="10" height="10" rx="2" data-label="2026-12-29" data-value="0"><title>2026-12-29: 0</title></rect>
<rect class="l0" x="648" y="24" width="10" height="10" rx="2" data-label="2026-12-30" data-value="0"><title>2026-12-30: 0</title></rect>
<rect class="l0" x="648" y="36" width="10" height="10" rx="2" data-label="2026-12-31" data-value="0"><title>2026-12-31: 0</title></rect>
</svg>
<p class="readout"><output id="c-calendar-o"></output></p>
</figure>
</section>
</main>
<script>
document.querySelectorAll('svg[data-readout]').forEach(function(s){var o=document.getElementById(s.getAttribute('data-readout'));s.addEventListener('mouseover',function(e){var t=e.target;if(o&&t.getAttribute&&t.getAttribute('data-value')!==null)o.textContent=t.getAttribute('data-label')+': '+t.getAttribute('data-value');});});
</script>
</body>
</html>
