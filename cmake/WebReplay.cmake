# skirmish_replay: the battle built as the browser builds it, run by Node.js instead of a page.
# It plays a replay headless and prints its course as `skirmish simulate --replay` does, from the
# same sources (the tools' battle runner and replays; no front end, no window, no SDL). The real
# file system is visible (NODERAWFS), so the replay and the assets are read where they lie.
set(_play ${CMAKE_SOURCE_DIR}/src/tools/play)
add_executable(skirmish_replay ${CMAKE_SOURCE_DIR}/src/app/node/ReplayMain.cpp ${_play}/Simulate.cpp
               ${_play}/BattleRunner.cpp ${_play}/Replay.cpp ${_play}/ArmySpace.cpp ${_play}/SandboxArmy.cpp)
target_link_libraries(skirmish_replay PRIVATE skirmish_game web::jsoncpp ${SKIRMISH_WEB_DEPS}/lib/libjsoncpp.a)
target_compile_definitions(skirmish_replay PRIVATE SKIRMISH_NODE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
target_link_options(skirmish_replay PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1
                    # Node 18 and later have fetch(), which 3.1.6 would load the .wasm with, by URL.
                    -sWASM_ASYNC_COMPILATION=0)
set_target_properties(skirmish_replay PROPERTIES SUFFIX ".js")
