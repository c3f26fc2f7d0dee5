"""The repository's files that the lints check: those git tracks, or,
outside a git checkout, those under the source folder but for build and
hidden folders."""
import subprocess


def tracked_files(root, suffixes):
    """The names, relative to `root`, of its files that end in one of
    `suffixes`, sorted."""
    try:
        listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], check=True,
                                capture_output=True).stdout.decode("utf-8").split("\0")
        names = [name for name in listed if name]
    except (OSError, subprocess.CalledProcessError):
        names = [str(path.relative_to(root)) for path in root.rglob("*")
                 if not any(part.startswith((".", "build"))
                            for part in path.relative_to(root).parts)]
    return sorted(name for name in names if name.endswith(suffixes) and (root / name).is_file())
