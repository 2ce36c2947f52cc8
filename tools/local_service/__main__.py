"""Runs the local service: `python3 tools/local_service [options]` (see --help)."""

import os
import sys

if __package__ in (None, ""):
    # Run as a folder: make the package importable by its name.
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from local_service.cli import main
else:
    from .cli import main

sys.exit(main())
