# Runs FUZZER for SECONDS on CORPUS, first filled with the SEEDS files.
file(MAKE_DIRECTORY "${CORPUS}")
file(COPY ${SEEDS} DESTINATION "${CORPUS}")
execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${CORPUS}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (exit ${status}); the input that caused it is in the working directory")
endif()
