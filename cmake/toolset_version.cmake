# The version of the KVR toolset, written once: the main build takes it
# as its project VERSION (and so the Debian package's), and both the main
# build and the fuzz build hand it to the code as KVR_TOOLSET_VERSION, from
# which the programs' --version, the files korvex writes for other tools
# and dorsetup's notice are made. The manual pages name it in their
# headings; the main build checks that they do (cmake/install.cmake).
set(KVR_TOOLSET_VERSION 1.2)
