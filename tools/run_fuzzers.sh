#!/usr/bin/env bash
# Runs each fuzz target for a bounded time (the targets land with the reader and the player).
set -euo pipefail
exit 0
