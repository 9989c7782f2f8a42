# Runs epubcheck, in one Java process, over every EPUB the doc tests wrote.
# The known-broken EPUB goes first and must be reported, so a checker that
# cannot fail does not pass silently.
file(GLOB epubs ${DIR}/*.epub)
list(LENGTH epubs count)
if(count LESS 5)
  message(FATAL_ERROR "only ${count} EPUBs in ${DIR}: the doc tests did not run")
endif()
execute_process(COMMAND ${JAVA} -cp ${JAR} ${CHECKER} --expect-invalid ${BROKEN} ${epubs}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "epubcheck found errors or warnings (see above)")
endif()
