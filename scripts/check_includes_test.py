#!/usr/bin/env python3
"""Plants each way round the layering check in a scratch copy of the tree, and sees the check fail."""

import os
import sys
import unittest
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_includes  # noqa: E402
from scratch_check import ScratchCheck  # noqa: E402

LOW_HEADER = "src/framework/ports/connection.h"  # the framework's bottom folder
UPPER = "sql/connection/dialect.h"


class LayeringCheck(ScratchCheck):
    SCRIPT = check_includes.__file__
    FOLDERS = check_includes.CHECKED_ROOTS

    def test_the_tree_as_it_is_holds(self):
        self.assertAnswers(0, "hold to the layers")

    def test_an_upward_include_fails_however_it_is_spelt(self):
        spellings = [
            f"#include <{UPPER}>",
            f'#include "../../{UPPER}"',
            f'#  include "{UPPER}"',
            f'#include "framework/../{UPPER}"',
            f'%:include "{UPPER}"',
            f'#include /* a comment */ "{UPPER}"',
            f'#include \\\n"{UPPER}"',
            f'#if 0\n#include_next "{UPPER}"\n#endif',
            f'#include "{os.path.join(self.scratch, "src", UPPER)}"',
            f'constexpr char kOpening[] = "/*";\n#include "{UPPER}"\n// */',
        ]
        for spelling in spellings:
            with self.subTest(spelling=spelling), self.planted(LOW_HEADER, spelling):
                self.assertAnswers(1, f"{LOW_HEADER}:", "does not stand on src/sql")
        with self.changed("src/framework/ports/marked.h") as path:
            with open(path, "wb") as stream:
                stream.write(f'\ufeff#include "{UPPER}"\n'.encode("utf-8"))
            self.assertAnswers(1, "src/framework/ports/marked.h:1:", "does not stand on src/sql")

    def test_each_boundary_is_held(self):
        plants = [
            ("src/oledb/ado/guard.h", '#include "../../../testbed/ado/calls.h"', "does not stand on testbed"),
            ("src/module/exports.cpp", '#include "tests/support/engines.h"', "does not stand on tests"),
            ("include/ov/abi.h", '#include "../../src/foundation/scope.h"', "does not stand on src/foundation"),
            ("testbed/ado/calls.h", '#include "framework/driver/driver.h"', "does not stand on src/framework"),
            ("src/sql/cursor/select_writer.h", '#include "framework/source/record_source.h"',
             "src/sql refuses src/framework/source"),
            ("src/sql/statement/sql_statement.h", '#include "../../framework/source/stored_record.h"',
             "src/sql refuses src/framework/source"),
            ("src/foundation/text/format.h", '#include "foundation/values/currency.h"',
             "in src/foundation, text comes before values"),
            (LOW_HEADER, '#include "../../../outside/helper.h"', "a file outside the layers"),
            ("src/framework/annex/helper.h", "#pragma once", "src/framework/annex is not in the table"),
            ("src/stray.cpp", "int stray;", "a source outside the layers"),
        ]
        with self.planted("outside/helper.h", f'#include "{UPPER}"'):
            for relative, text, complaint in plants:
                with self.subTest(plant=text), self.planted(relative, text):
                    self.assertAnswers(1, complaint)

    def test_a_private_header_is_read_only_where_it_is_named(self):
        kinds = "sql/connection/database_kind.h"
        for relative, spelling in [("src/sql/connection/connection_base.h", '#include "database_kind.h"'),
                                   ("src/oledb/ado/provider_kind.h", f"#include <{kinds}>"),
                                   ("src/sql/statement/sql_statement.h", '#include "../connection/database_kind.h"')]:
            with self.subTest(plant=relative), self.planted(relative, spelling):
                self.assertAnswers(1, f"{relative}:", f"includes src/{kinds}", "may include it")
        with self.planted("tests/sql/connection/kinds_test.cpp", f'#include "{kinds}"'):
            self.assertAnswers(0)

    def test_an_include_that_names_no_file_fails(self):
        with self.planted(LOW_HEADER, f"#define OV_UPPER <{UPPER}>\n#include OV_UPPER"):
            self.assertAnswers(1, "an include that names no file")

    def test_what_the_compiler_never_reads_as_a_directive_counts_for_nothing(self):
        ignored = (f'// #include "{UPPER}"\n/*\n#include "{UPPER}"\n*/\n'
                   f'constexpr char kText[] = R"(\n#include "{UPPER}"\n)";\n'
                   f'// a comment that goes on \\\n#include "{UPPER}"\n'
                   f"constexpr char16_t kQuote = u'\"'; constexpr int kMillion = 1'000'000;")
        with self.planted(LOW_HEADER, ignored):
            self.assertAnswers(0)

    def test_a_pair_that_was_untangled_must_leave_the_exceptions(self):
        # The statement stands on the connection, and the connection no longer includes it back.
        pairs = {"src/sql": [("connection", "statement")]}
        with mock.patch.dict(check_includes.KNOWN_TWO_WAY_PAIRS, pairs, clear=True):
            problems, _, _ = check_includes.check(self.scratch)
        self.assertIn("src/sql: connection no longer includes statement: take the pair off the known two-way pairs",
                      problems)

    def test_a_refused_folder_must_be_one_that_the_layer_stands_on(self):
        layers = [dict(layer) for layer in check_includes.LAYERS]
        sql = next(layer for layer in layers if layer["path"] == "src/sql")
        sql["refuses"] = ["src/framework/sources"]
        with mock.patch.object(check_includes, "LAYERS", layers), \
                self.assertRaisesRegex(check_includes.CheckFailed, "src/framework/sources"):
            check_includes.check(self.scratch)

    def test_a_failure_of_the_check_is_no_pass(self):
        with self.planted("src/framework/ports/broken.h", "/* a comment that never ends"):
            self.assertAnswers(2, "broken.h", "not closed")
        with self.changed("src/framework/ports/latin1.h") as path:
            with open(path, "wb") as stream:
                stream.write(b"// caf\xe9\n")
            self.assertAnswers(2, "latin1.h")
        ports = os.path.join(self.scratch, "src", "framework", "ports")
        listed = os.scandir

        def refused(path="."):
            if os.path.realpath(path) == os.path.realpath(ports):
                raise PermissionError(13, "Permission denied", path)
            return listed(path)

        with mock.patch("os.scandir", refused), self.assertRaisesRegex(check_includes.CheckFailed, "ports"):
            check_includes.check(self.scratch)
        module = os.path.join(self.scratch, "src", "module")
        os.rename(module, module + ".away")
        try:
            self.assertAnswers(2, "the layer src/module is missing")
        finally:
            os.rename(module + ".away", module)


if __name__ == "__main__":
    unittest.main()
