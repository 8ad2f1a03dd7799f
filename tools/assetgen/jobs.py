"""jobs.py — the generator's work list: content-hashed jobs run in parallel.

A job names its outputs and a key: a text that captures every input of the job
(its SVG source, its synthesis command line, ...). The manifest remembers the hash
of each output's key; a job runs only when an output is missing or its key changed,
so a second run of an unchanged generator does nothing.

Overrides (an artist's files of the same names) replace generated outputs after the
jobs: the manifest records an override's content hash in place of the recipe's, so
a changed override is copied again, and a removed one makes its job run again. The
generated file an override replaced is kept in OUT/.generated/ for comparison.
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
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

    def is_current(self, job, outdir, overridden=frozenset()):
        return all(self.hashes.get(o) == job.digest and os.path.exists(os.path.join(outdir, o))
                   for o in job.outputs if o not in overridden)

    def record(self, job, overridden=frozenset()):
        with self.lock:
            for o in job.outputs:
                if o not in overridden:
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


GENERATED_DIR = ".generated"


def override_digest(path):
    with open(path, "rb") as f:
        return "override:" + hashlib.sha256(f.read()).hexdigest()


def apply_overrides(overrides, outdir, manifest, remade, verbose):
    """Copies each override over its output unless the very same bytes are there already."""
    kept = os.path.join(outdir, GENERATED_DIR)
    os.makedirs(kept, exist_ok=True)
    copied = 0
    for name, path in sorted(overrides.items()):
        digest = override_digest(path)
        target = os.path.join(outdir, name)
        if manifest.hashes.get(name) == digest and name not in remade and os.path.exists(target):
            continue
        if os.path.exists(target) and (name in remade or not os.path.exists(os.path.join(kept, name))):
            os.replace(target, os.path.join(kept, name))
        shutil.copyfile(path, target + ".part")
        os.replace(target + ".part", target)
        manifest.hashes[name] = digest
        copied += 1
        if verbose:
            print("assetgen: override", name)
    return copied


def forget_removed_overrides(outdir, overrides):
    """Generated copies of outputs no longer overridden: their jobs make them again."""
    kept = os.path.join(outdir, GENERATED_DIR)
    if os.path.isdir(kept):
        for name in os.listdir(kept):
            if name not in overrides:
                os.remove(os.path.join(kept, name))


def run_jobs(jobs, outdir, workers, verbose=False, overrides=None):
    """Runs the stale jobs, then lays `overrides` ({output name: file}) over their
    outputs; returns the number of failures (each logged once)."""
    overrides = overrides or {}
    overridden = frozenset(overrides)
    manifest = Manifest(outdir)
    forget_removed_overrides(outdir, overrides)
    stale = [j for j in jobs if not manifest.is_current(j, outdir, overridden)]
    produced = {o for j in stale for o in j.outputs}
    # Jobs reading a freshly made file wait for the first wave.
    first = [j for j in stale if not (set(j.after) & produced)]
    second = [j for j in stale if set(j.after) & produced]
    failures = 0

    def one(job):
        try:
            job.run(outdir)
            manifest.record(job, overridden)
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
    remade = {o for j in stale for o in j.outputs if os.path.exists(os.path.join(outdir, o))}
    copied = apply_overrides(overrides, outdir, manifest, remade, verbose)
    manifest.save()
    note = f", {copied} of {len(overrides)} overrides copied" if overrides else ""
    print(f"assetgen: {len(stale)} of {len(jobs)} jobs run, {failures} failed{note}")
    return failures
