-- SPDX-FileCopyrightText: The klavirun and VOCARINP authors
-- SPDX-License-Identifier: GPL-3.0-or-later

-- A shared deck as an older Anki exports it (storage schema 11, collection.anki2): the note
-- types and decks as JSON in the col row. Times are those of reviews from Monday 2026-01-05
-- 08:00 UTC (1767600000), in milliseconds: day d at hour h is (1767600000 + d*86400 + h*3600)*1000.
CREATE TABLE col (id integer PRIMARY KEY, crt integer NOT NULL, mod integer NOT NULL,
  scm integer NOT NULL, ver integer NOT NULL, dty integer NOT NULL, usn integer NOT NULL,
  ls integer NOT NULL, conf text NOT NULL, models text NOT NULL, decks text NOT NULL,
  dconf text NOT NULL, tags text NOT NULL);
CREATE TABLE notes (id integer PRIMARY KEY, guid text NOT NULL, mid integer NOT NULL,
  mod integer NOT NULL, usn integer NOT NULL, tags text NOT NULL, flds text NOT NULL,
  sfld integer NOT NULL, csum integer NOT NULL, flags integer NOT NULL, data text NOT NULL);
CREATE TABLE cards (id integer PRIMARY KEY, nid integer NOT NULL, did integer NOT NULL,
  ord integer NOT NULL, mod integer NOT NULL, usn integer NOT NULL, type integer NOT NULL,
  queue integer NOT NULL, due integer NOT NULL, ivl integer NOT NULL, factor integer NOT NULL,
  reps integer NOT NULL, lapses integer NOT NULL, left integer NOT NULL, odue integer NOT NULL,
  odid integer NOT NULL, flags integer NOT NULL, data text NOT NULL);
CREATE TABLE revlog (id integer PRIMARY KEY, cid integer NOT NULL, usn integer NOT NULL,
  ease integer NOT NULL, ivl integer NOT NULL, lastIvl integer NOT NULL, factor integer NOT NULL,
  time integer NOT NULL, type integer NOT NULL);
CREATE TABLE graves (usn integer NOT NULL, oid integer NOT NULL, type integer NOT NULL);

INSERT INTO col VALUES (1, 1767571200, 0, 0, 11, 0, 0, 0, '{}',
  '{"1001": {"id": 1001, "name": "Basic (and reversed card)", "type": 0,
             "flds": [{"name": "Front", "ord": 0}, {"name": "Back", "ord": 1}],
             "tmpls": [{"name": "Card 1", "ord": 0, "qfmt": "{{Front}}", "afmt": "{{Back}}"},
                       {"name": "Card 2", "ord": 1, "qfmt": "{{Back}}", "afmt": "{{Front}}"}]},
    "1002": {"id": 1002, "name": "Cloze", "type": 1,
             "flds": [{"name": "Text", "ord": 0}, {"name": "Back Extra", "ord": 1}],
             "tmpls": [{"name": "Cloze", "ord": 0, "qfmt": "{{cloze:Text}}", "afmt": ""}]},
    "1003": {"id": 1003, "name": "Picture word", "type": 0,
             "flds": [{"name": "Picture", "ord": 0}, {"name": "English", "ord": 1},
                      {"name": "Turkish", "ord": 2}],
             "tmpls": [{"name": "Say it", "ord": 0, "qfmt": "{{Picture}}<br>{{English}}",
                        "afmt": "{{Turkish}}"}]}}',
  '{"1": {"id": 1, "name": "Default", "dyn": 0},
    "20": {"id": 20, "name": "Turkish::Home", "dyn": 0},
    "21": {"id": 21, "name": "Turkish::Food", "dyn": 0},
    "30": {"id": 30, "name": "Cram", "dyn": 1}}',
  '{}', '{}');

-- Fields are separated by 0x1F.
INSERT INTO notes VALUES
  (101, 'g101', 1001, 0, 0, '', '<b>ev</b>' || char(31) || 'house&nbsp;[sound:house.mp3]', 'ev', 0, 0, ''),
  (102, 'g102', 1001, 0, 0, '', 'elma' || char(31) || 'apple <img src="apple.jpg">', 'elma', 0, 0, ''),
  (103, 'g103', 1001, 0, 0, '', 'su' || char(31) || 'water', 'su', 0, 0, ''),
  (104, 'g104', 1002, 0, 0, '', '{{c1::kedi}} cat' || char(31) || '', 'kedi', 0, 0, ''),
  (105, 'g105', 1001, 0, 0, '', '<img src="bread.jpg">' || char(31) || 'bread', '', 0, 0, ''),
  (106, 'g106', 1003, 0, 0, '', '<img src="door.jpg">' || char(31) || 'door' || char(31) || 'kapi', '', 0, 0, '');

-- id, nid, did, ord, ...; card 204 is in the filtered deck Cram for now, from Turkish::Food.
INSERT INTO cards VALUES
  (201, 101, 20, 0, 0, 0, 2, 2, 0, 2, 2500, 0, 0, 0, 0, 0, 0, ''),
  (202, 101, 20, 1, 0, 0, 2, 2, 0, 2, 2500, 0, 0, 0, 0, 0, 0, ''),
  (203, 102, 21, 0, 0, 0, 2, 2, 0, 20, 2500, 0, 0, 0, 0, 0, 0, ''),
  (204, 103, 30, 0, 0, 0, 2, 2, 0, 5, 2500, 0, 0, 0, 0, 21, 0, ''),
  (205, 102, 21, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ''),
  (206, 104, 21, 0, 0, 0, 2, 2, 0, 3, 2500, 0, 0, 0, 0, 0, 0, ''),
  (207, 105, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ''),
  (208, 106, 20, 0, 0, 0, 2, 2, 0, 3, 2500, 0, 0, 0, 0, 0, 0, '');

-- id (ms, a card's own few added so that no two are one), cid, usn, ease, ivl, lastIvl, factor, time, type (0 learn, 1 review, 2 relearn,
-- 3 filtered, 4 manual).
INSERT INTO revlog VALUES
  -- ev, Turkish shown: a whole history, a lapse relearned on its day.
  ((1767600000 + 0*86400 + 0*3600)*1000 + 1, 201, 0, 3, -600, 0, 2500, 5000, 0),
  ((1767600000 + 0*86400 + 1*3600)*1000 + 1, 201, 0, 3, 1, -600, 2500, 5000, 0),
  ((1767600000 + 1*86400)*1000 + 1, 201, 0, 3, 4, 1, 2500, 5000, 1),
  ((1767600000 + 4*86400)*1000 + 1, 201, 0, 2, 9, 4, 2350, 5000, 1),
  ((1767600000 + 12*86400)*1000 + 1, 201, 0, 1, -600, 9, 2150, 5000, 1),
  ((1767600000 + 12*86400 + 1*3600)*1000 + 1, 201, 0, 3, 2, -600, 2150, 5000, 2),
  ((1767600000 + 14*86400)*1000 + 1, 201, 0, 3, 5, 2, 2150, 5000, 1),
  -- ev, English shown: forgotten on day 5 (a reset: manual, ease 0, factor 0), learnt again.
  ((1767600000 + 0*86400 + 2*3600)*1000 + 2, 202, 0, 1, -60, 0, 2500, 5000, 0),
  ((1767600000 + 0*86400 + 3*3600)*1000 + 2, 202, 0, 3, 1, -60, 2500, 5000, 0),
  ((1767600000 + 2*86400)*1000 + 2, 202, 0, 3, 3, 1, 2500, 5000, 1),
  ((1767600000 + 5*86400)*1000 + 2, 202, 0, 0, 0, 3, 0, 0, 4),
  ((1767600000 + 6*86400)*1000 + 2, 202, 0, 4, 4, 0, 2500, 5000, 0),
  ((1767600000 + 10*86400)*1000 + 2, 202, 0, 3, 11, 4, 2500, 5000, 1),
  -- elma, Turkish shown: the log begins after its learning (a collection older than its log).
  ((1767600000 + 0*86400)*1000 + 3, 203, 0, 3, 10, 4, 2500, 5000, 1),
  ((1767600000 + 10*86400)*1000 + 3, 203, 0, 3, 25, 10, 2500, 5000, 1),
  ((1767600000 + 35*86400)*1000 + 3, 203, 0, 1, -600, 25, 2300, 5000, 1),
  ((1767600000 + 35*86400 + 3600)*1000 + 3, 203, 0, 3, 3, -600, 2300, 5000, 2),
  -- su: crammed in a filtered deck without rescheduling (type 3, factor 0), and its due date
  -- set by hand (manual, ease 0, factor kept): neither counts.
  ((1767600000 + 0*86400)*1000 + 4, 204, 0, 3, 1, 0, 2500, 5000, 0),
  ((1767600000 + 1*86400)*1000 + 4, 204, 0, 3, 3, 1, 2500, 5000, 1),
  ((1767600000 + 2*86400)*1000 + 4, 204, 0, 1, 0, 3, 0, 5000, 3),
  ((1767600000 + 3*86400)*1000 + 4, 204, 0, 0, 7, 3, 2500, 0, 4),
  ((1767600000 + 9*86400)*1000 + 4, 204, 0, 4, 20, 7, 2650, 5000, 1),
  -- the cloze note's card, left out with its note.
  ((1767600000 + 0*86400)*1000 + 6, 206, 0, 3, 1, 0, 2500, 5000, 0),
  -- kapi, English shown by its template.
  ((1767600000 + 0*86400 + 5*3600)*1000 + 8, 208, 0, 3, 1, 0, 2500, 5000, 0),
  ((1767600000 + 1*86400 + 5*3600)*1000 + 8, 208, 0, 2, 3, 1, 2350, 5000, 1);
