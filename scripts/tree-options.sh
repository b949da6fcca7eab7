# The build options of the scripts' trees, sourced by run.sh and test.sh.

# Every tree compiles its libraries in batches of sources, one translation unit
# each, and each test suite as one: a batch reads the Qt headers and the layer's
# own large headers once. Batches of 24 cost about 40 % less than batches of 8
# and still leave two cores enough to build side by side.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=24)

# The normal tree. The start command's tree takes the same options, so the two
# compile the program's libraries alike and each finds the other's objects in
# the compiler cache.
release=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_WERROR=ON -DTW_LINE_TABLES=ON "${unity[@]}")
