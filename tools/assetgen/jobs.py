"""jobs.py — the generator's work list: content-hashed jobs run in parallel.

A job names its outputs and a key: a text that captures every input of the job
(its SVG source, its synthesis command line, ...). The manifest remembers the hash
of each output's key; a job runs only when an output is missing or its key changed,
so a second run of an unchanged generator does nothing.
"""
import concurrent.futures
import hashlib
import json
import os
import sys
import threading

# Bumped when the meaning of a key changes without its text changing.
GENERATOR_VERSION = "1"


class Job:
    def __init__(self, outputs, key, run, after=()):
        self.outputs = list(outputs)
        self.key = key
        self.run = run                # run(outdir) makes every output
        self.after = tuple(after)     # names of outputs of earlier jobs it reads
        self.digest = hashlib.sha256((GENERATOR_VERSION + "\0" + key).encode("utf-8")).hexdigest()


class Manifest:
    FILE = ".assetgen-manifest.json"

    def __init__(self, outdir):
        self.path = os.path.join(outdir, self.FILE)
        self.lock = threading.Lock()
        try:
            with open(self.path, encoding="utf-8") as f:
                self.hashes = json.load(f)
        except (OSError, ValueError):
            self.hashes = {}

    def is_current(self, job, outdir):
        return all(self.hashes.get(o) == job.digest and os.path.exists(os.path.join(outdir, o))
                   for o in job.outputs)

    def record(self, job):
        with self.lock:
            for o in job.outputs:
                self.hashes[o] = job.digest

    def forget(self, job):
        with self.lock:
            for o in job.outputs:
                self.hashes.pop(o, None)

    def save(self):
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.hashes, f, indent=0, sort_keys=True)
        os.replace(tmp, self.path)


def run_jobs(jobs, outdir, workers, verbose=False):
    """Runs the stale jobs; returns the number of failures (each logged once)."""
    manifest = Manifest(outdir)
    stale = [j for j in jobs if not manifest.is_current(j, outdir)]
    produced = {o for j in stale for o in j.outputs}
    # Jobs reading a freshly made file wait for the first wave.
    first = [j for j in stale if not (set(j.after) & produced)]
    second = [j for j in stale if set(j.after) & produced]
    failures = 0

    def one(job):
        try:
            job.run(outdir)
            manifest.record(job)
            if verbose:
                print("assetgen: made", ", ".join(job.outputs))
            return 0
        except Exception as e:  # one line per failed job, the rest goes on
            manifest.forget(job)
            print(f"assetgen: failed {job.outputs[0]}: {e}", file=sys.stderr)
            return 1

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, workers)) as pool:
        for wave in (first, second):
            failures += sum(pool.map(one, wave))
    manifest.save()
    print(f"assetgen: {len(stale)} of {len(jobs)} jobs run, {failures} failed")
    return failures
