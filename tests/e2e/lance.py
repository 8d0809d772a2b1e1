"""Runs one end-to-end test case: lance.py MODULE.CLASS.TEST

Exit status 0 when it passes, 1 when it fails, 77 (CTest's skip code here)
when it could not run because no X server can be started on this machine.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

suite = unittest.defaultTestLoader.loadTestsFromName(sys.argv[1])
resultat = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(suite)
if not resultat.wasSuccessful():
    sys.exit(1)
if resultat.testsRun and len(resultat.skipped) == resultat.testsRun:
    for _, raison in resultat.skipped:
        print("SKIP:", raison)
    sys.exit(77)
