// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory of each card of a dictionary's review log as the FSRS reference (fsrs-rs, through
// @open-spaced-repetition/binding 0.5.0) computes it with the tutor's parameters (FSRS-6's
// defaults): stability, difficulty and the interval at the retention 0.90, after the card's
// whole history. This is the Anki import's test data: a test package is imported into a fresh
// dictionary and this writes what the tutor must then hold for every card.
//
// Written to join scripts/fsrs-reference/reference.mjs as its mode "memory"; until then, with
// the binding installed in SCRATCH (npm install @open-spaced-repetition/binding@0.5.0):
//   TZ=UTC node scripts/fsrs-reference/anki-memory.mjs SCRATCH DICTIONARY > EXPECTED
// Learner days are counted as the tutor counts them: VOCARINP_DAY_STARTS (4 by default) and the
// time zone in TZ.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const [scratch, dictionary] = process.argv.slice(2);
const fsrs = createRequire(join(scratch, 'node_modules') + '/')('@open-spaced-repetition/binding');

const SECONDS_PER_DAY = 86400;
const DAY_STARTS = Number(process.env.VOCARINP_DAY_STARTS ?? 4);
const RETENTION = 0.9;

function learnerDay(time) {
  const offset = -new Date(time * 1000).getTimezoneOffset() * 60;
  return Math.floor((time + offset - DAY_STARTS * 3600) / SECONDS_PER_DAY);
}

// The log's 24-byte entries after its 24-byte header: time (8), fingerprint (8), record (2),
// direction (1), grade (1), check (4); the checks are left to the tutor.
function cardsOfLog(path) {
  const bytes = readFileSync(path);
  const cards = new Map();
  for (let at = 24; at + 24 <= bytes.length; at += 24) {
    const time = Number(bytes.readBigInt64LE(at));
    const record = bytes.readUInt16LE(at + 16);
    const direction = bytes[at + 18];
    const key = `${record} ${direction}`;
    if (!cards.has(key)) cards.set(key, { record, direction, reviews: [] });
    cards.get(key).reviews.push({ time, grade: bytes[at + 19] });
  }
  return [...cards.values()].sort((a, b) => a.record - b.record || a.direction - b.direction);
}

// The card's state after its reviews: a review on the learner day of the one before it counts
// with no day elapsed, as the tutor counts it. The interval is the one the reference gives the
// last state, in whole days as the tutor schedules it.
function stateOf(model, reviews) {
  reviews.sort((a, b) => a.time - b.time || a.grade - b.grade);
  let state = null;
  let lastDay = 0;
  for (const review of reviews) {
    const day = learnerDay(review.time);
    const elapsed = state === null ? 0 : Math.max(0, day - lastDay);
    const grade = [null, 'again', 'hard', 'good', 'easy'][review.grade];
    state = model.nextStates(state?.memory ?? null, RETENTION, elapsed)[grade];
    lastDay = Math.max(day, lastDay);
  }
  return { memory: state.memory, interval: Math.min(Math.max(Math.round(state.interval), 1), 36500) };
}

const model = new fsrs.FSRSBinding();
// The licence of what it writes, which is data (REUSE reads these lines as the file's own):
// REUSE-IgnoreStart
console.log('# SPDX-FileCopyrightText: The klavirun and VOCARINP authors');
console.log('# SPDX-License-Identifier: CC0-1.0');
// REUSE-IgnoreEnd
console.log('# Written by scripts/fsrs-reference/anki-memory.mjs: each card of the log by the FSRS');
console.log('# reference with the default parameters, after its whole history.');
console.log('# record direction stability difficulty interval-days');
for (const card of cardsOfLog(dictionary + '.reviews')) {
  const { memory, interval } = stateOf(model, card.reviews);
  console.log(
    `${card.record} ${card.direction} ${memory.stability.toPrecision(9)} ` +
      `${memory.difficulty.toPrecision(9)} ${interval}`,
  );
}
