# The socket probe against the simulated server: prints the decoded reply or push.
add_test(NAME pomelo_probe_devserver
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/probe_test.sh $<TARGET_FILE:zentrove-pomelo-probe>
                 ${CMAKE_SOURCE_DIR}/tools/devserver/run)
set_tests_properties(pomelo_probe_devserver PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
