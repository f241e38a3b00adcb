"""What the tests of the tree's checks share: a scratch copy of the folders that a check reads, files of it
changed for one case and as they were again afterwards, and the check's answer on the copy."""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


class ScratchCheck(unittest.TestCase):
    """A check's test names the check's script in SCRIPT and the folders that it reads in FOLDERS."""

    SCRIPT = None
    FOLDERS = ()

    @classmethod
    def setUpClass(cls):
        scratch = tempfile.TemporaryDirectory(prefix="scratch-check.")
        cls.addClassCleanup(scratch.cleanup)
        cls.scratch = scratch.name
        for folder in cls.FOLDERS:
            shutil.copytree(os.path.join(TREE, folder), os.path.join(cls.scratch, folder), symlinks=True)

    @contextlib.contextmanager
    def changed(self, relative):
        """The path of a file of the scratch copy, which is as it was again afterwards."""
        path = os.path.join(self.scratch, relative)
        before = None
        if os.path.exists(path):
            with open(path, "rb") as stream:
                before = stream.read()
        try:
            yield path
        finally:
            if before is None:
                os.remove(path)
            else:
                with open(path, "wb") as stream:
                    stream.write(before)

    @contextlib.contextmanager
    def planted(self, relative, text):
        """Adds the text on lines of its own to a file of the scratch copy, made if it is not there."""
        with self.changed(relative) as path:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "ab") as stream:
                stream.write(("\n" + text + "\n").encode("utf-8"))
            yield

    def check(self):
        done = subprocess.run([sys.executable, self.SCRIPT, self.scratch], capture_output=True, text=True,
                              check=False)
        return done.returncode, done.stdout + done.stderr

    def assertAnswers(self, code, *words):
        answer, output = self.check()
        self.assertEqual(answer, code, output)
        for word in words:
            self.assertIn(word, output)
