-- SPDX-FileCopyrightText: The klavirun and VOCARINP authors
-- SPDX-License-Identifier: GPL-3.0-or-later

-- A whole collection as a current Anki backs it up (storage schema 18, collection.anki21b):
-- note types, their fields and templates, and decks in tables of their own, their settings
-- as protocol-buffer blobs (a template's question is field 1 of its blob, a note type's kind
-- field 1 of its, 1 for cloze), a subdeck's levels apart by 0x1F, and names in the unicase
-- order. Times as in deck11.sql: day d is (1767600000 + d*86400)*1000.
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
CREATE TABLE graves (oid integer NOT NULL, type integer NOT NULL, usn integer NOT NULL,
  PRIMARY KEY (oid, type)) WITHOUT ROWID;
CREATE TABLE notetypes (id integer NOT NULL PRIMARY KEY, name text NOT NULL COLLATE unicase,
  mtime_secs integer NOT NULL, usn integer NOT NULL, config blob NOT NULL);
CREATE UNIQUE INDEX idx_notetypes_name ON notetypes (name);
CREATE TABLE fields (ntid integer NOT NULL, ord integer NOT NULL,
  name text NOT NULL COLLATE unicase, config blob NOT NULL, PRIMARY KEY (ntid, ord)) WITHOUT ROWID;
CREATE UNIQUE INDEX idx_fields_name_ntid ON fields (name, ntid);
CREATE TABLE templates (ntid integer NOT NULL, ord integer NOT NULL,
  name text NOT NULL COLLATE unicase, mtime_secs integer NOT NULL, usn integer NOT NULL,
  config blob NOT NULL, PRIMARY KEY (ntid, ord)) WITHOUT ROWID;
CREATE UNIQUE INDEX idx_templates_name_ntid ON templates (name, ntid);
CREATE TABLE decks (id integer PRIMARY KEY NOT NULL, name text NOT NULL COLLATE unicase,
  mtime_secs integer NOT NULL, usn integer NOT NULL, common blob NOT NULL, kind blob NOT NULL);
CREATE UNIQUE INDEX idx_decks_name ON decks (name);

INSERT INTO col VALUES (1, 1767571200, 0, 0, 18, 0, 0, 0, '', '', '', '', '');

INSERT INTO notetypes VALUES
  (1001, 'Basic', 0, 0, X''),
  (1002, 'Cloze', 0, 0, X'0801'),
  (1003, 'Reverse only', 0, 0, X'');
INSERT INTO fields VALUES
  (1001, 0, 'Front', X''), (1001, 1, 'Back', X''),
  (1002, 0, 'Text', X''), (1002, 1, 'Back Extra', X''),
  (1003, 0, 'Front', X''), (1003, 1, 'Back', X'');
INSERT INTO templates VALUES
  (1001, 0, 'Card 1', 0, 0, X'0A097B7B46726F6E747D7D'),          -- {{Front}}
  (1002, 0, 'Cloze', 0, 0, X'0A0E7B7B636C6F7A653A546578747D7D'),  -- {{cloze:Text}}
  (1003, 0, 'Card 1', 0, 0, X'0A087B7B4261636B7D7D');             -- {{Back}}
INSERT INTO decks VALUES
  (1, 'Default', 0, 0, X'', X''),
  (2, 'Words', 0, 0, X'', X''),
  (3, 'Words' || char(31) || 'Verbs', 0, 0, X'', X'');

INSERT INTO notes VALUES
  (301, 'h301', 1001, 0, 0, '', 'gelmek' || char(31) || 'to come', 'gelmek', 0, 0, ''),
  (302, 'h302', 1001, 0, 0, '', 'gitmek' || char(31) || 'to go', 'gitmek', 0, 0, ''),
  (303, 'h303', 1001, 0, 0, '', 'kitap' || char(31) || 'book', 'kitap', 0, 0, ''),
  (304, 'h304', 1001, 0, 0, '', 'merhaba arkadaşlar' || char(31) || 'hello friends', '', 0, 0, ''),
  (305, 'h305', 1002, 0, 0, '', '{{c1::okul}} school' || char(31) || '', '', 0, 0, ''),
  (306, 'h306', 1003, 0, 0, '', 'okul' || char(31) || 'school', 'okul', 0, 0, '');

INSERT INTO cards VALUES
  (401, 301, 3, 0, 0, 0, 2, 2, 0, 3, 2500, 0, 0, 0, 0, 0, 0, ''),
  (402, 302, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ''),
  (403, 303, 2, 0, 0, 0, 2, 2, 0, 8, 2500, 0, 0, 0, 0, 0, 0, ''),
  (404, 304, 2, 0, 0, 0, 2, 2, 0, 1, 2500, 0, 0, 0, 0, 0, 0, ''),
  (405, 305, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ''),
  (406, 306, 2, 0, 0, 0, 2, 2, 0, 2, 2500, 0, 0, 0, 0, 0, 0, '');

INSERT INTO revlog VALUES
  ((1767600000 + 0*86400)*1000, 401, 0, 2, -600, 0, 2500, 4000, 0),
  ((1767600000 + 0*86400 + 600)*1000, 401, 0, 3, 1, -600, 2500, 4000, 0),
  ((1767600000 + 1*86400)*1000, 401, 0, 3, 3, 1, 2500, 4000, 1),
  ((1767600000 + 0*86400)*1000 + 1, 403, 0, 4, 4, 0, 2500, 4000, 0),
  ((1767600000 + 4*86400)*1000, 403, 0, 3, 8, 4, 2500, 4000, 1),
  ((1767600000 + 0*86400)*1000 + 2, 404, 0, 3, 1, 0, 2500, 4000, 0),
  ((1767600000 + 0*86400)*1000 + 3, 406, 0, 3, 1, 0, 2500, 4000, 0),
  ((1767600000 + 1*86400)*1000 + 3, 406, 0, 1, -600, 1, 2300, 4000, 1),
  ((1767600000 + 1*86400 + 600)*1000 + 3, 406, 0, 3, 1, -600, 2300, 4000, 2),
  ((1767600000 + 2*86400)*1000 + 3, 406, 0, 3, 2, 1, 2300, 4000, 1);
