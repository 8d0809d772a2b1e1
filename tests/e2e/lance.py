"""Runs one end-to-end test case: lance.py MODULE.CLASS.TEST

Exit status 0 when it passes, 1 when it fails. A case that cannot run here
(a program or a library missing, Xvfb or weston that does not start) fails
too, with one line that names the cause and the package that brings what is
missing: a test command that passes has run every case. Only where
TRIVOLE_E2E_SKIP=1 asked for it is such a case skipped instead, with status
77, which the test command then takes as a skip.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bureau import Indisponible  # noqa: E402

SAUTER = os.environ.get("TRIVOLE_E2E_SKIP") == "1"


class Resultat(unittest.TextTestResult):
    """Counts a case that could not run as skipped where that was asked for,
    as an error otherwise, under one line that says why and no traceback."""

    def addError(self, test, err):
        if not isinstance(err[1], Indisponible):
            super().addError(test, err)
        elif SAUTER:
            self.addSkip(test, str(err[1]))
        else:
            raison = f"{test.id()} cannot run: {err[1]}; TRIVOLE_E2E_SKIP=1 ./build.sh test skips such cases"
            self.errors.append((test, "\n    ".join([raison, *err[1].details.splitlines()])))
            if self.showAll:
                self.stream.writeln("CANNOT RUN")


suite = unittest.defaultTestLoader.loadTestsFromName(sys.argv[1])
resultat = unittest.TextTestRunner(stream=sys.stdout, verbosity=2, resultclass=Resultat).run(suite)
if not resultat.wasSuccessful():
    sys.exit(1)
if resultat.testsRun and len(resultat.skipped) == resultat.testsRun:
    for _, raison in resultat.skipped:
        print("SKIP:", raison)
    sys.exit(77)
