# The simulated server's own routes (start chain, faults, counters), with node's test runner.
find_program(NODE_EXECUTABLE node)
if(NODE_EXECUTABLE)
  add_test(NAME devserver_start_chain_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/startChain.test.js)
  set_tests_properties(devserver_start_chain_routes PROPERTIES TIMEOUT 180)
  add_test(NAME devserver_vip_check
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/vip.test.js)
  set_tests_properties(devserver_vip_check PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_bind_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/bind.test.js)
  set_tests_properties(devserver_bind_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_hub_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/hub.test.js)
  set_tests_properties(devserver_hub_routes PROPERTIES TIMEOUT 180)
  add_test(NAME devserver_duel_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/duel.test.js)
  set_tests_properties(devserver_duel_routes PROPERTIES TIMEOUT 180 LABELS duel)
  add_test(NAME devserver_card_draw_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/towerAward.test.js)
  set_tests_properties(devserver_card_draw_routes PROPERTIES TIMEOUT 180 LABELS duel)
  add_test(NAME devserver_story_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/story.test.js)
  set_tests_properties(devserver_story_routes PROPERTIES TIMEOUT 180 LABELS duel)
  add_test(NAME devserver_training_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/training.test.js)
  set_tests_properties(devserver_training_routes PROPERTIES TIMEOUT 180 LABELS duel)
  add_test(NAME devserver_achievement_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/achievement.test.js)
  set_tests_properties(devserver_achievement_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_hero_choice_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/choose.test.js)
  set_tests_properties(devserver_hero_choice_routes PROPERTIES TIMEOUT 180 LABELS duel)
  add_test(NAME devserver_hero_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/hero.test.js)
  set_tests_properties(devserver_hero_routes PROPERTIES TIMEOUT 180)
  add_test(NAME devserver_deck_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/deck.test.js)
  set_tests_properties(devserver_deck_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_library_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/library.test.js)
  set_tests_properties(devserver_library_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_card_upgrade_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/upgrade.test.js)
  set_tests_properties(devserver_card_upgrade_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_card_awaken_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/awaken.test.js)
  set_tests_properties(devserver_card_awaken_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_decompose_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/decompose.test.js)
  set_tests_properties(devserver_decompose_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_chat_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/chat.test.js)
  set_tests_properties(devserver_chat_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_broadcast_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/broadcast.test.js)
  set_tests_properties(devserver_broadcast_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_ladder_board
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/ladder.test.js)
  set_tests_properties(devserver_ladder_board PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_profile_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/profile.test.js)
  set_tests_properties(devserver_profile_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_tower_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/tower.test.js)
  set_tests_properties(devserver_tower_routes PROPERTIES TIMEOUT 180 LABELS duel)
  add_test(NAME devserver_dig_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/dig.test.js)
  set_tests_properties(devserver_dig_routes PROPERTIES TIMEOUT 120)
  # The training duels' set-ups, each level played by its hints on a duel made with them.
  add_test(NAME devserver_training_duels
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/trainingLevels.test.js)
  set_tests_properties(devserver_training_duels PROPERTIES TIMEOUT 60)
  add_test(NAME devserver_shop_package_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/shopPackages.test.js)
  set_tests_properties(devserver_shop_package_routes PROPERTIES TIMEOUT 120)
  # Recharge and VIP package lists, payments recorded by the notify address and the web page, completed by the test route.
  add_test(NAME devserver_pay_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/pay.test.js)
  set_tests_properties(devserver_pay_routes PROPERTIES TIMEOUT 120)
  add_test(NAME devserver_compose_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/compose.test.js)
  set_tests_properties(devserver_compose_routes PROPERTIES TIMEOUT 120)
  # The ladder rank list's neighbours and the season rewards.
  add_test(NAME devserver_ladder_rank_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/ladderRank.test.js)
  set_tests_properties(devserver_ladder_rank_routes PROPERTIES TIMEOUT 120)
  # the ladder lobby: deny group, score rewards and their claim
  add_test(NAME devserver_ladder_lobby_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/ladderLobby.test.js)
  set_tests_properties(devserver_ladder_lobby_routes PROPERTIES TIMEOUT 120)
  # The hall: queues per mode, two players paired into one duel and playing it out, leave, refused joins, the
  # wait's time-out, a dropped connection, the simulated second player, the day's free fights, the ladder score.
  add_test(NAME devserver_hall_routes
           COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tools/devserver/test/hall.test.js)
  set_tests_properties(devserver_hall_routes PROPERTIES TIMEOUT 180 LABELS duel)
endif()
