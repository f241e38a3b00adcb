#!/usr/bin/env python3
"""Plants each way that parts call each other round in a scratch copy of the rooms, and sees the check fail."""

import os
import sys
import unittest
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_parts  # noqa: E402
from scratch_check import ScratchCheck  # noqa: E402

ROOM = "src/framework/source"


class PartsCheck(ScratchCheck):
    SCRIPT = check_parts.__file__
    FOLDERS = [room["folder"] for room in check_parts.ROOMS]

    def planted(self, name, text):
        """Adds the text to a file of the room, which is as it was again afterwards."""
        return super().planted(os.path.join(ROOM, name), text)

    def test_the_rooms_as_they_are_hold(self):
        self.assertAnswers(0, "no cycle")

    def test_a_link_back_fails_however_it_is_made(self):
        plants = [
            # A part that reaches its hub reaches every part that the hub holds.
            ("current_record.cpp", "void Touch(CRecordSource& source);",
             "CCurrentRecord -> CRecordSource (src/framework/source/current_record.cpp:"),
            ("source_query.h", '#include "framework/source/source_writer.h"', "CSourceQuery -> CSourceWriter"),
            ("query_runner.cpp", "class CQueryRunner;", ""),  # its own name makes no link
            ("source_structure.cpp", "bool bTell(CStoredRecord& stored);", "CSourceStructure -> CStoredRecord"),
            # A header that no part owns links every part that includes it.
            ("source_requests.h", "class CKeyedReader;", "source_requests.h:"),
        ]
        for name, text, complaint in plants:
            expected = 0 if not complaint else 1
            with self.subTest(plant=text), self.planted(name, text):
                self.assertAnswers(expected, complaint)

    def test_comments_and_other_rooms_count_for_nothing(self):
        with self.planted("source_query.cpp", "// CSourceWriter calls this\n/* and so does CRecordSource */"):
            self.assertAnswers(0)
        with self.planted("current_record.cpp", "class CSqlDataSource;"):
            self.assertAnswers(0)

    def test_a_room_that_was_untangled_must_leave_the_exceptions(self):
        with mock.patch.object(check_parts, "KNOWN_CYCLIC_ROOMS", {ROOM}):
            problems, _, _ = check_parts.check(self.scratch)
        self.assertIn(f"{ROOM} has no cycle any more: take it off the known cyclic rooms", problems)

    def test_a_failure_of_the_check_is_no_pass(self):
        with self.planted("source_part.h", "/* a comment that never ends"):
            self.assertAnswers(2, "source_part.h", "not closed")
        hub = os.path.join(self.scratch, ROOM, "record_source.h")
        os.rename(hub, hub + ".away")
        try:
            self.assertAnswers(2, "the hub CRecordSource is declared in none of its headers")
        finally:
            os.rename(hub + ".away", hub)
        room = os.path.join(self.scratch, ROOM)
        os.rename(room, room + ".away")
        try:
            self.assertAnswers(2, f"the room {ROOM} is missing")
        finally:
            os.rename(room + ".away", room)


if __name__ == "__main__":
    unittest.main()
