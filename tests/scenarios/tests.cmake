# The scenario runner against the client: a scenario that holds, one that must
# fail (exit 1), and a file that is no scenario (exit 2).
set(scenario_dir "${CMAKE_CURRENT_SOURCE_DIR}/scenarios")
set(scenario_work "${CMAKE_CURRENT_BINARY_DIR}/scenarios")
file(MAKE_DIRECTORY "${scenario_work}")
add_test(NAME scenario_boot
         COMMAND zentrove-scenario --storage "${scenario_work}/s1" --set display.windowWidth=1136
                 --screenshot "${scenario_work}/boot_end.png" "${scenario_dir}/boot.json"
         WORKING_DIRECTORY "${scenario_work}")
add_test(NAME scenario_failing_step
         COMMAND bash -c "\"$1\" --storage \"$2\" \"$3\"; test $? -eq 1" _
                 $<TARGET_FILE:zentrove-scenario> "${scenario_work}/s2" "${scenario_dir}/failing.json")
add_test(NAME scenario_bad_file
         COMMAND bash -c "\"$1\" --storage \"$2\" \"$3\"; test $? -eq 2" _
                 $<TARGET_FILE:zentrove-scenario> "${scenario_work}/s3" "${scenario_dir}/tests.cmake")
