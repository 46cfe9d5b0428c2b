// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference side of scripts/fsrs-reference/run: builds the items the tutor fits from a
// review log or a history file, fits and evaluates them with fsrs-rs, and runs the tutor on the
// same log to print both side by side. Each mode is one entry of MODES.
import { execFileSync } from 'node:child_process';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, join } from 'node:path';
import { performance } from 'node:perf_hooks';

const [scratch, mode, ...args] = process.argv.slice(2);
const fsrs = createRequire(join(scratch, 'node_modules') + '/')('@open-spaced-repetition/binding');

const SECONDS_PER_DAY = 86400;
const DAY_STARTS = Number(process.env.VOCARINP_DAY_STARTS ?? 4);
// A history's day 0 starts on Monday 2026-01-05 (UTC); a card's reviews of one day are an hour
// apart from 10:00, and the cards of one hour a second apart in their order in the file.
const HISTORY_START = 1767571200;
const HISTORY_FIRST_HOUR = 10;
const DEFAULT_PARAMETERS = [
  0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796, 1.4835,
  0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
];

// --- Reading reviews -------------------------------------------------------------------------

// The learner day of a time: local time less the rollover hours, as the tutor counts it.
function learnerDay(time) {
  const offset = -new Date(time * 1000).getTimezoneOffset() * 60;
  return Math.floor((time + offset - DAY_STARTS * 3600) / SECONDS_PER_DAY);
}

// The cards of a dictionary's review log: its 24-byte entries after the 24-byte header, one
// card per record, fingerprint and direction, each with its record, its direction and its
// reviews in time order. The log's checks are left to the tutor.
function logCards(dictionary) {
  const bytes = readFileSync(dictionary + '.reviews');
  const cards = new Map();
  for (let at = 24; at + 24 <= bytes.length; at += 24) {
    if (bytes.toString('latin1', at, at + 16) === 'VOCARINP reviews') continue; // a joined log
    const time = Number(bytes.readBigInt64LE(at));
    const record = bytes.readUInt16LE(at + 16);
    const direction = bytes[at + 18];
    const key = `${record}:${bytes.readBigUInt64LE(at + 8)}:${direction}`;
    if (!cards.has(key)) cards.set(key, { record, direction, reviews: [] });
    cards.get(key).reviews.push({ time, grade: bytes[at + 19] });
  }
  for (const { reviews } of cards.values()) {
    reviews.sort((a, b) => a.time - b.time || a.grade - b.grade);
    for (const review of reviews) review.day = learnerDay(review.time);
  }
  return [...cards.values()];
}

// The reviews of each card of the log.
function cardsOfLog(dictionary) {
  return logCards(dictionary).map((card) => card.reviews);
}

// A history file: comment lines starting with '#', then one line per card of "DAY:GRADE" pairs.
function readHistory(path) {
  const lines = readFileSync(path, 'utf8').split('\n');
  const comments = lines.filter((line) => line.startsWith('#'));
  const cards = lines
    .filter((line) => line && !line.startsWith('#'))
    .map((line, index) => {
      let previousDay = null;
      let hour = 0;
      return line.split(' ').map((pair) => {
        const [day, grade] = pair.split(':').map(Number);
        hour = day === previousDay ? hour + 1 : 0;
        previousDay = day;
        const time =
          HISTORY_START + day * SECONDS_PER_DAY + (HISTORY_FIRST_HOUR + hour) * 3600 + index;
        return { time, day, grade };
      });
    });
  return { comments, cards };
}

// An item for each review on a later learner day than the card's review before it, with the
// card's reviews before it; items in the time order of the reviews they predict. Each item
// also keeps its card's steps and its place in them, for timeOrderLogLoss. A card's review
// objects are made once and shared by its items: a long log has millions of prefixes.
function itemsOf(cards) {
  const items = [];
  for (const reviews of cards) {
    const steps = reviews.map((review, i) => ({
      grade: review.grade,
      deltaT: i === 0 ? 0 : Math.max(0, review.day - reviews[i - 1].day),
      time: review.time,
    }));
    const objects = steps.map((step) => new fsrs.FSRSBindingReview(step.grade, step.deltaT));
    steps.forEach((step, i) => {
      if (i > 0 && step.deltaT > 0) items.push({ time: step.time, steps, objects, index: i });
    });
  }
  items.sort((a, b) => a.time - b.time);
  return items.map((item) => ({
    ...item,
    binding: new fsrs.FSRSBindingItem(item.objects.slice(0, item.index + 1)),
  }));
}

const bindingItems = (items) => items.map((item) => item.binding);

// --- Writing a dictionary and its log --------------------------------------------------------

const U64 = (x) => BigInt.asUintN(64, x);

function mix(x) {
  x = U64(x ^ (x >> 30n)) * 0xbf58476d1ce4e5b9n;
  x = U64(x);
  x = U64((x ^ (x >> 27n)) * 0x94d049bb133111ebn);
  return U64(x ^ (x >> 31n));
}

function rotate(x, bits) {
  return U64((x << BigInt(bits)) | (x >> BigInt(64 - bits)));
}

// A 64-bit digest of a record's 34 bytes (FNV-1a, then mixed), as the tutor's log keeps it.
function fingerprint(record) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of record) hash = U64((hash ^ BigInt(byte)) * 0x100000001b3n);
  return mix(hash);
}

function entryBytes(time, print, record, direction, grade) {
  const bytes = Buffer.alloc(24);
  bytes.writeBigInt64LE(BigInt(time), 0);
  bytes.writeBigUInt64LE(print, 8);
  bytes.writeUInt16LE(record, 16);
  bytes[18] = direction;
  bytes[19] = grade;
  const a = U64((bytes.readBigUInt64LE(0) ^ 0x5245564945575331n) * 0x9e3779b97f4a7c15n);
  const b = U64((bytes.readBigUInt64LE(8) ^ 0x2545f4914f6cdd1dn) * 0xc2b2ae3d27d4eb4fn);
  const c = U64((BigInt(bytes.readUInt32LE(16)) ^ 0x165667b19e3779f9n) * 0xd6e8feb86659fd93n);
  bytes.writeUInt32LE(Number(mix(a ^ rotate(b, 21) ^ rotate(c, 42)) & 0xffffffffn), 20);
  return bytes;
}

// A dictionary of a pair for every two cards of the history (lessons of 50 pairs, the Turkish
// word shown first), and its log of the history's reviews in time order.
function writeDictionary(history, dictionary) {
  const pairs = Math.ceil(history.cards.length / 2);
  const records = Array.from({ length: pairs }, (_, i) => {
    const field = (text, width) => text.padEnd(width, ' ');
    return Buffer.from(
      field(String(Math.floor(i / 50) + 1), 2) + field(`T${i + 1}`, 16) + field(`E${i + 1}`, 16),
      'latin1',
    );
  });
  writeFileSync(dictionary, Buffer.concat(records));
  const reviews = history.cards.flatMap((reviews, card) =>
    reviews.map((review) => ({ ...review, card })),
  );
  reviews.sort((a, b) => a.time - b.time);
  const header = Buffer.alloc(24);
  header.write('VOCARINP reviews', 0, 'latin1');
  header.writeUInt32LE(1, 16);
  const entries = reviews.map(({ time, card, grade }) => {
    const record = Math.floor(card / 2);
    return entryBytes(time, fingerprint(records[record]), record + 1, (card % 2) + 1, grade);
  });
  writeFileSync(dictionary + '.reviews', Buffer.concat([header, ...entries]));
}

// --- The reference ---------------------------------------------------------------------------

// The binding sets the first-review items before the others (and leaves outliers out) before
// it evaluates, so that its recency weights do not follow time; this is fsrs-rs's evaluation
// of the items as given, in time order, its log loss only.
function timeOrderLogLoss(parameters, items) {
  const model = new fsrs.FSRSBinding(parameters);
  const stabilities = new Map(); // each card's stability before each of its reviews
  const last = Math.max(items.length - 1, 1);
  let loss = 0;
  let weights = 0;
  items.forEach((item, i) => {
    if (!stabilities.has(item.steps)) {
      let memory = null;
      stabilities.set(
        item.steps,
        item.steps.map((step) => {
          const before = memory?.stability;
          memory = stateAfter(model, memory, step.deltaT, step.grade).memory;
          return before;
        }),
      );
    }
    const current = item.steps[item.index];
    const stability = stabilities.get(item.steps)[item.index];
    const r = Math.min(Math.max(recall(parameters, current.deltaT, stability), 1e-7), 1 - 1e-7);
    const y = current.grade > 1 ? 1 : 0;
    const weight = 0.25 + 0.75 * (i / last) ** 3;
    loss -= (y * Math.log(r) + (1 - y) * Math.log(1 - r)) * weight;
    weights += weight;
  });
  return loss / weights;
}

function seconds(start) {
  return ((performance.now() - start) / 1000).toFixed(3);
}

function figures(evaluation) {
  const timeOrder = evaluation.timeOrder ? `, in time order ${evaluation.timeOrder.toFixed(4)}` : '';
  return `log loss ${evaluation.logLoss.toFixed(4)}${timeOrder}, RMSE(bins) ${evaluation.rmseBins.toFixed(4)}`;
}

async function referenceFit(items) {
  const binding = bindingItems(items);
  let start = performance.now();
  const parameters = await fsrs.computeParameters(binding, { enableShortTerm: true });
  const fitTime = seconds(start);
  const fitted = new fsrs.FSRSBinding(parameters).evaluate(binding);
  const defaults = new fsrs.FSRSBinding().evaluate(binding);
  start = performance.now();
  const folds = await fsrs.evaluateWithTimeSeriesSplits(binding, { enableShortTerm: true });
  const foldTime = seconds(start);
  fitted.timeOrder = timeOrderLogLoss(parameters, items);
  defaults.timeOrder = timeOrderLogLoss(DEFAULT_PARAMETERS, items);
  return { parameters, fitted, defaults, folds, fitTime, foldTime };
}

function printReference(items, fit) {
  console.log(`items: ${items.length}`);
  console.log(`reference parameters: ${fit.parameters.map((w) => w.toFixed(4)).join(', ')}`);
  console.log(`reference: ${figures(fit.fitted)} (fit ${fit.fitTime} s)`);
  console.log(`reference 5-fold: ${figures(fit.folds)} (${fit.foldTime} s)`);
  console.log(`defaults: ${figures(fit.defaults)}`);
}

// The tutor's own fit of the same log, on a copy so that the dictionary's parameters stay.
function tutorFit(dictionary, program) {
  const copy = join(scratch, basename(dictionary));
  copyFileSync(dictionary, copy);
  copyFileSync(dictionary + '.reviews', copy + '.reviews');
  const start = performance.now();
  let output;
  try {
    output = execFileSync(program, ['--optimize', copy], { encoding: 'utf8' });
  } catch (error) {
    output = String(error.stdout ?? '') + String(error.stderr ?? '');
  }
  const time = seconds(start);
  console.log(`tutor (${time} s, 5-fold included):`);
  for (const line of output.trim().split('\n')) console.log(`  ${line}`);
  return output.match(/^parameters: (.*)$/m)?.[1].split(',').map(Number);
}

// --- Simulation ------------------------------------------------------------------------------

// A learner whose memory differs from the average one that the default parameters describe.
const TRUE_PARAMETERS = [
  0.6, 2.4, 4.9, 14.0, 7.0, 0.6, 2.2, 0.02, 1.4, 0.12, 1.1, 1.7, 0.09, 0.35, 1.2, 0.5, 2.2, 0.4,
  0.2, 0.1, 0.3,
];
const SIMULATED_CARDS = 1000;
const SIMULATED_DAYS = 365;
const NEW_PER_DAY = 20;
const RETENTION = 0.9;

function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function recall(w, elapsedDays, stability) {
  const decay = -w[20];
  const factor = 0.9 ** (1 / decay) - 1;
  return (1 + (factor * elapsedDays) / stability) ** decay;
}

function stateAfter(model, memory, elapsedDays, grade) {
  const next = model.nextStates(memory, RETENTION, elapsedDays);
  return [null, next.again, next.hard, next.good, next.easy][grade];
}

// A card's state after its reviews by the model: a review on the learner day of the one before
// it counts with no day elapsed, as the tutor counts it. The interval is the one the reference
// gives the last state, in whole days as the tutor schedules it.
function stateOfCard(model, reviews) {
  let state = null;
  let lastDay = 0;
  for (const review of reviews) {
    const elapsed = state === null ? 0 : Math.max(0, review.day - lastDay);
    state = stateAfter(model, state?.memory ?? null, elapsed, review.grade);
    lastDay = Math.max(review.day, lastDay);
  }
  const interval = Math.min(Math.max(Math.round(state.interval), 1), 36500);
  return { memory: state.memory, interval };
}

// Cards are scheduled with the default parameters, as the tutor does, and answered as the true
// parameters predict: an Again is asked again, and recalled, on the same day.
function simulate(seed) {
  const random = seededRandom(seed);
  const truth = new fsrs.FSRSBinding(TRUE_PARAMETERS);
  const scheduler = new fsrs.FSRSBinding();
  const cards = Array.from({ length: SIMULATED_CARDS }, () => ({ reviews: [] }));
  let introduced = 0;
  for (let day = 0; day < SIMULATED_DAYS; ++day) {
    for (const card of cards) {
      if (card.reviews.length === 0 || card.due > day) continue;
      const elapsed = day - card.last;
      const recalled = random() < recall(TRUE_PARAMETERS, elapsed, card.truth.stability);
      const draw = random();
      const grade = !recalled ? 1 : draw < 0.15 ? 2 : draw < 0.9 ? 3 : 4;
      review(card, day, elapsed, grade);
    }
    for (let n = 0; n < NEW_PER_DAY && introduced < SIMULATED_CARDS; ++n) {
      const draw = random();
      review(cards[introduced++], day, 0, draw < 0.3 ? 1 : draw < 0.45 ? 2 : draw < 0.9 ? 3 : 4);
    }
  }
  function review(card, day, elapsed, grade) {
    const first = card.reviews.length === 0;
    let truthState = stateAfter(truth, first ? null : card.truth, elapsed, grade).memory;
    let scheduled = stateAfter(scheduler, first ? null : card.scheduled, elapsed, grade);
    card.reviews.push(`${day}:${grade}`);
    if (grade === 1) {
      truthState = stateAfter(truth, truthState, 0, 3).memory;
      scheduled = stateAfter(scheduler, scheduled.memory, 0, 3);
      card.reviews.push(`${day}:3`);
    }
    card.truth = truthState;
    card.scheduled = scheduled.memory;
    card.last = day;
    card.due = day + Math.max(1, Math.round(scheduled.interval));
  }
  return cards.map((card) => card.reviews.join(' '));
}

// --- Modes -----------------------------------------------------------------------------------

const MODES = {
  async fit([source, program = 'VOCARINP']) {
    const history = source.endsWith('.history');
    const items = itemsOf(history ? readHistory(source).cards : cardsOfLog(source));
    printReference(items, await referenceFit(items));
    const tutorParameters = history ? null : tutorFit(source, program);
    if (tutorParameters?.length === 21) {
      const evaluation = new fsrs.FSRSBinding(tutorParameters).evaluate(bindingItems(items));
      evaluation.timeOrder = timeOrderLogLoss(tutorParameters, items);
      console.log(`tutor's parameters by the reference: ${figures(evaluation)}`);
    }
  },

  // Each card's memory after its whole history, by the reference with the default weights: the
  // Anki import's test data (tutor/tests/data/anki/*-memory.txt) for the log that importing a
  // test package into a new dictionary writes.
  async memory([dictionary]) {
    const model = new fsrs.FSRSBinding();
    // REUSE-IgnoreStart: the licence of the data written, not of this file
    const lines = [
      '# SPDX-FileCopyrightText: The klavirun and VOCARINP authors',
      '# SPDX-License-Identifier: CC0-1.0',
      `# Written by scripts/fsrs-reference/run memory ${basename(dictionary)}: each card of`,
      '# its log by the FSRS reference with the default parameters, after its whole history.',
      '# record direction stability difficulty interval-days',
    ];
    // REUSE-IgnoreEnd
    for (const card of logCards(dictionary)) {
      const { memory, interval } = stateOfCard(model, card.reviews);
      lines.push(
        `${card.record} ${card.direction} ${memory.stability.toPrecision(9)} ` +
          `${memory.difficulty.toPrecision(9)} ${interval}`,
      );
    }
    console.log(lines.join('\n'));
  },

  // A dictionary and its review log made from a history, for the tutor to read.
  async log([history, dictionary]) {
    writeDictionary(readHistory(history), dictionary);
    console.log(`${dictionary} and ${dictionary}.reviews written`);
  },

  async simulate([out, seed = '37']) {
    const lines = simulate(Number(seed));
    writeFileSync(out, lines.join('\n') + '\n');
    const items = itemsOf(readHistory(out).cards);
    const fit = await referenceFit(items);
    const header = [
      '# SPDX-FileCopyrightText: The klavirun and VOCARINP authors',
      '# SPDX-License-Identifier: CC0-1.0',
      `# A simulated learner: ${SIMULATED_CARDS} cards, ${SIMULATED_DAYS} days, ` +
        `${NEW_PER_DAY} new a day, seed ${seed}; one line per card of DAY:GRADE reviews.`,
      `# true parameters: ${TRUE_PARAMETERS.join(', ')}`,
      `# reference parameters: ${fit.parameters.map((w) => w.toFixed(4)).join(', ')}`,
      `# reference items: ${items.length}`,
      `# reference log loss: ${fit.fitted.logLoss.toFixed(6)}`,
      `# reference log loss in time order: ${fit.fitted.timeOrder.toFixed(6)}`,
      `# reference RMSE(bins): ${fit.fitted.rmseBins.toFixed(6)}`,
      `# reference 5-fold log loss: ${fit.folds.logLoss.toFixed(6)}`,
      `# reference 5-fold RMSE(bins): ${fit.folds.rmseBins.toFixed(6)}`,
      `# defaults log loss: ${fit.defaults.logLoss.toFixed(6)}`,
      `# defaults log loss in time order: ${fit.defaults.timeOrder.toFixed(6)}`,
      `# defaults RMSE(bins): ${fit.defaults.rmseBins.toFixed(6)}`,
    ];
    writeFileSync(out, header.join('\n') + '\n' + lines.join('\n') + '\n');
    printReference(items, fit);
  },
};

if (!MODES[mode] || args.length === 0) {
  console.error(`usage: scripts/fsrs-reference/run ${Object.keys(MODES).join('|')} FILE ...`);
  process.exit(2);
}
await MODES[mode](args);
// The binding's objects are many for a long log: leave without tearing them down one by one.
process.exit(0);
